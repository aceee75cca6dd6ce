/*
 * Registers BoolEventListener by name as its namespace-scope reference is initialized.
 */
#include "game/level-flow/channels/BoolEventListener.h"

namespace {

const auto& registered = BoolEventListener::Register<BoolEventListener>("BoolEventListener");

}  // namespace

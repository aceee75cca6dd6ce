/*
 * Registers FloatEventListener by name as its namespace-scope reference is initialized.
 */
#include "game/level-flow/channels/FloatEventListener.h"

namespace {

const auto& registered = FloatEventListener::Register<FloatEventListener>("FloatEventListener");

}  // namespace

/*
 * Registers IntEventListener by name as its namespace-scope reference is initialized.
 */
#include "game/level-flow/channels/IntEventListener.h"

namespace {

const auto& registered = IntEventListener::Register<IntEventListener>("IntEventListener");

}  // namespace

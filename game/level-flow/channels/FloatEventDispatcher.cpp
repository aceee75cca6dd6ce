/*
 * Registers FloatEventDispatcher by name as its namespace-scope reference is initialized.
 */
#include "game/level-flow/channels/FloatEventDispatcher.h"

namespace {

const auto& registered = FloatEventDispatcher::Register<FloatEventDispatcher>("FloatEventDispatcher");

}  // namespace

/*
 * Registers the bool dispatcher with its class name during static initialisation.
 */
#include "game/level-flow/channels/BoolEventDispatcher.h"

namespace {

const auto& registered = BoolEventDispatcher::Register<BoolEventDispatcher>("BoolEventDispatcher");

}  // namespace

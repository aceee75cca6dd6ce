/*
 * Registers the bool dispatcher under its class name during static initialisation.
 */
#include "game/level-flow/BoolEventDispatcher.h"

namespace {

const auto& registered = BoolEventDispatcher::Register<BoolEventDispatcher>("BoolEventDispatcher");

}  // namespace

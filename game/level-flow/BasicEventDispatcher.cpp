/*
 * Registers the dispatcher without a value under its class name during static initialisation.
 */
#include "game/level-flow/BasicEventDispatcher.h"

namespace {

const auto& registered = BasicEventDispatcher::Register<BasicEventDispatcher>("BasicEventDispatcher");

}  // namespace

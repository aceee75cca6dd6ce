/*
 * Registers the dispatcher without a value during static initialisation, by class name.
 */
#include "game/level-flow/channels/BasicEventDispatcher.h"

namespace {

const auto& registered = BasicEventDispatcher::Register<BasicEventDispatcher>("BasicEventDispatcher");

}  // namespace

/*
 * Registers the listener without a value under its class name during static initialisation.
 */
#include "game/level-flow/BasicEventListener.h"

namespace {

const auto& registered = BasicEventListener::Register<BasicEventListener>("BasicEventListener");

}  // namespace

/*
 * Registers the listener without a value during static initialisation, by class name.
 */
#include "game/level-flow/channels/BasicEventListener.h"

namespace {

const auto& registered = BasicEventListener::Register<BasicEventListener>("BasicEventListener");

}  // namespace

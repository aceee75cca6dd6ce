/*
 * Registers the bool listener under its class name during static initialisation.
 */
#include "game/level-flow/BoolEventListener.h"

namespace {

const auto& registered = BoolEventListener::Register<BoolEventListener>("BoolEventListener");

}  // namespace

/*
 * Puts the listener type in the registry under its own name during static initialization.
 */
#include "game/level-flow/StringArrayEventListener.h"

namespace {

const auto& registered =
    StringArrayEventListener::Register<StringArrayEventListener>("StringArrayEventListener");

}  // namespace

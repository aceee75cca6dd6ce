/*
 * Registers the listener by name as a side effect of initializing a namespace-scope reference.
 */
#include "game/level-flow/StringEventListener.h"

namespace {

const auto& registered = StringEventListener::Register<StringEventListener>("StringEventListener");

}  // namespace

/*
 * Registers StringEventListener by name as its namespace-scope reference is initialized.
 */
#include "game/level-flow/channels/StringEventListener.h"

namespace {

const auto& registered = StringEventListener::Register<StringEventListener>("StringEventListener");

}  // namespace

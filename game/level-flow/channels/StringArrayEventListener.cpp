/*
 * Registers StringArrayEventListener by name as its namespace-scope reference is initialized.
 */
#include "game/level-flow/channels/StringArrayEventListener.h"

namespace {

const auto& registered =
    StringArrayEventListener::Register<StringArrayEventListener>("StringArrayEventListener");

}  // namespace

/*
 * Registers the dispatcher during static initialisation, through the shared Register template.
 */
#include "game/level-flow/FloatEventDispatcher.h"

namespace {

const auto& registered = FloatEventDispatcher::Register<FloatEventDispatcher>("FloatEventDispatcher");

}  // namespace

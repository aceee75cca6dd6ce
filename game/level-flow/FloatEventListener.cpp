/*
 * Static initialisation registers the listener with its Event and Response fields.
 */
#include "game/level-flow/FloatEventListener.h"

namespace {

const auto& registered = FloatEventListener::Register<FloatEventListener>("FloatEventListener");

}  // namespace

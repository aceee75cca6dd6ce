/*
 * Registers RectEventListener by name as its namespace-scope reference is initialized.
 */
#include "game/level-flow/channels/RectEventListener.h"

namespace {

const auto& registered = RectEventListener::Register<RectEventListener>("RectEventListener");

}  // namespace

/*
 * Makes the listener type known by name when the program's static objects are initialized.
 */
#include "game/level-flow/RectEventListener.h"

namespace {

const auto& registered = RectEventListener::Register<RectEventListener>("RectEventListener");

}  // namespace

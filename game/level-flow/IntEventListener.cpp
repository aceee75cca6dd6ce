/*
 * Registers the int listener by name through the Register template it inherits.
 */
#include "game/level-flow/IntEventListener.h"

namespace {

const auto& registered = IntEventListener::Register<IntEventListener>("IntEventListener");

}  // namespace

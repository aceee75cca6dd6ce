/*
 * Registers the texture listener under its type name during static initialization.
 */
#include "game/level-flow/TextureEventListener.h"

namespace {

const auto& registered = TextureEventListener::Register<TextureEventListener>("TextureEventListener");

}  // namespace

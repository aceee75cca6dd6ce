/*
 * Registers TextureEventListener by name as its namespace-scope reference is initialized.
 */
#include "game/level-flow/channels/TextureEventListener.h"

namespace {

const auto& registered = TextureEventListener::Register<TextureEventListener>("TextureEventListener");

}  // namespace

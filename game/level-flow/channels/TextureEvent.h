#pragma once

#include <memory>

#include "engine/core/events/ActionList.h"
#include "engine/render/RenderFwd.h"
#include "game/level-flow/channels/EventChannel.h"
#include "game/level-flow/channels/EventListener.h"

namespace Engine {
// The engine's asset for an image decoded into a texture; only passed around here, never opened.
}  // namespace Engine

// A channel announcing a texture.
class TextureEvent final : public EventChannel<std::shared_ptr<const Engine::Texture>> {};

// The editor action list whose calls take a texture. An alias, not a class of its own, so that
// copies (instantiate) treat it as the engine's action list.
using TextureActionList = Engine::ActionList<std::shared_ptr<const Engine::Texture>>;

// Listens to a TextureEvent while active; each announcement runs its TextureActionList with the value.
class TextureEventListener final
    : public EventListener<TextureEvent, std::shared_ptr<const Engine::Texture>> {};

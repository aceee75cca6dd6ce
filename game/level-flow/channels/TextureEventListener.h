#pragma once

#include <memory>

#include "game/level-flow/channels/EventListener.h"
#include "game/level-flow/channels/TextureEvent.h"

// Listens to a TextureEvent while active; each announcement runs its TextureActionList with the value.
class TextureEventListener final
    : public EventListener<TextureEvent, std::shared_ptr<const Engine::Texture>> {};

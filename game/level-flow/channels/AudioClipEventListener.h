#pragma once

#include <memory>

#include "game/level-flow/channels/AudioClipEvent.h"
#include "game/level-flow/channels/EventListener.h"

// Listens to an AudioClipEvent while active; each announcement runs its AudioClipActionList with the value.
class AudioClipEventListener final
    : public EventListener<AudioClipEvent, std::shared_ptr<const Engine::AudioClip>> {};

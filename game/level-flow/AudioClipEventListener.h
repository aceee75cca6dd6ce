#pragma once

#include <memory>

#include "game/level-flow/AudioClipEvent.h"
#include "game/level-flow/EventListener.h"

// Listens to an AudioClipEvent while active; each announcement runs its AudioClipActionList with the value.
class AudioClipEventListener final
    : public EventListener<AudioClipEvent, std::shared_ptr<const Engine::AudioClip>> {};

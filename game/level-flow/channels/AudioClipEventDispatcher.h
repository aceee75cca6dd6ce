#pragma once

#include <memory>

#include "game/level-flow/channels/AudioClipEvent.h"
#include "game/level-flow/channels/EventDispatcher.h"

// Raises its AudioClipEvent, when it has one, from an editor action list.
class AudioClipEventDispatcher final
    : public EventDispatcher<AudioClipEvent, std::shared_ptr<const Engine::AudioClip>> {};

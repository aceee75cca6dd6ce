#pragma once

#include <memory>

#include "engine/audio/AudioFwd.h"
#include "engine/core/events/ActionList.h"
#include "game/level-flow/channels/EventChannel.h"
#include "game/level-flow/channels/EventDispatcher.h"
#include "game/level-flow/channels/EventListener.h"

namespace Engine {
// The engine's asset for a sound asset; only passed around here, never opened.
}  // namespace Engine

// A channel announcing an audio clip.
class AudioClipEvent final : public EventChannel<std::shared_ptr<const Engine::AudioClip>> {};

// The editor action list whose calls take an audio clip. An alias, not a class of its own, so that
// copies (instantiate) treat it as the engine's action list.
using AudioClipActionList = Engine::ActionList<std::shared_ptr<const Engine::AudioClip>>;

// Raises its AudioClipEvent, when it has one, from an editor action list.
class AudioClipEventDispatcher final
    : public EventDispatcher<AudioClipEvent, std::shared_ptr<const Engine::AudioClip>> {};

// Listens to an AudioClipEvent while active; each announcement runs its AudioClipActionList with the value.
class AudioClipEventListener final
    : public EventListener<AudioClipEvent, std::shared_ptr<const Engine::AudioClip>> {};

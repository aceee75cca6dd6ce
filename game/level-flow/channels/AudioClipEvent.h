#pragma once

#include <memory>

#include "engine/core/events/ActionList.h"
#include "game/level-flow/channels/EventChannel.h"

namespace Engine {
// The engine's asset for a sound asset; only passed around here, never opened.
class AudioClip;
}  // namespace Engine

// A channel announcing an audio clip.
class AudioClipEvent final : public EventChannel<std::shared_ptr<const Engine::AudioClip>> {};

// The editor action list whose calls take an audio clip. An alias, not a class of its own, so that
// copies (instantiate) treat it as the engine's action list.
using AudioClipActionList = Engine::ActionList<std::shared_ptr<const Engine::AudioClip>>;

#pragma once

#include "engine/core/events/ActionList.h"
#include "game/level-flow/channels/EventChannel.h"

// A channel announcing a float.
class FloatEvent final : public EventChannel<float> {};

// The editor action list whose calls take a float. An alias, not a class of its own, so that
// copies (instantiate) treat it as the engine's action list.
using FloatActionList = Engine::ActionList<float>;

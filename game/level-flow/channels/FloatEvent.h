#pragma once

#include "engine/core/events/ActionList.h"
#include "game/level-flow/channels/EventChannel.h"
#include "game/level-flow/channels/EventDispatcher.h"
#include "game/level-flow/channels/EventListener.h"

// A channel announcing a float.
class FloatEvent final : public EventChannel<float> {};

// The editor action list whose calls take a float. An alias, not a class of its own, so that
// copies (instantiate) treat it as the engine's action list.
using FloatActionList = Engine::ActionList<float>;

// Raises its FloatEvent, when it has one, from an editor action list.
class FloatEventDispatcher final : public EventDispatcher<FloatEvent, float> {};

// Listens to a FloatEvent while active; each announcement runs its FloatActionList with the value.
class FloatEventListener final : public EventListener<FloatEvent, float> {};

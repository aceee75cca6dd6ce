#pragma once

#include "game/level-flow/channels/EventDispatcher.h"
#include "game/level-flow/channels/FloatEvent.h"

// Raises its FloatEvent, when it has one, from an editor action list.
class FloatEventDispatcher final : public EventDispatcher<FloatEvent, float> {};

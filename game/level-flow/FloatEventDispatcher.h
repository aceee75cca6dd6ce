#pragma once

#include "game/level-flow/EventDispatcher.h"
#include "game/level-flow/FloatEvent.h"

// Raises its FloatEvent, when it has one, from an editor action list.
class FloatEventDispatcher final : public EventDispatcher<FloatEvent, float> {};

#pragma once

#include "game/level-flow/EventListener.h"
#include "game/level-flow/FloatEvent.h"

// Listens to a FloatEvent while active; each announcement runs its FloatActionList with the value.
class FloatEventListener final : public EventListener<FloatEvent, float> {};

#pragma once

#include "game/level-flow/channels/EventListener.h"
#include "game/level-flow/channels/FloatEvent.h"

// Listens to a FloatEvent while active; each announcement runs its FloatActionList with the value.
class FloatEventListener final : public EventListener<FloatEvent, float> {};

#pragma once

#include <cstdint>

#include "engine/core/events/ActionList.h"
#include "game/level-flow/channels/EventChannel.h"
#include "game/level-flow/channels/EventListener.h"

// A channel announcing an int32.
class IntEvent final : public EventChannel<std::int32_t> {};

// The editor action list whose calls take an int32. An alias, not a class of its own, so that
// copies (instantiate) treat it as the engine's action list.
using IntActionList = Engine::ActionList<std::int32_t>;

// Listens to an IntEvent while active; each announcement runs its IntActionList with the value.
class IntEventListener final : public EventListener<IntEvent, std::int32_t> {};

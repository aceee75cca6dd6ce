#pragma once

#include <cstdint>

#include "game/level-flow/channels/EventListener.h"
#include "game/level-flow/channels/IntEvent.h"

// Listens to an IntEvent while active; each announcement runs its IntActionList with the value.
class IntEventListener final : public EventListener<IntEvent, std::int32_t> {};

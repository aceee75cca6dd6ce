#pragma once

#include "game/level-flow/channels/BoolEvent.h"
#include "game/level-flow/channels/EventListener.h"

// Listens to a BoolEvent while active; each announcement runs its BoolActionList with the value.
class BoolEventListener final : public EventListener<BoolEvent, bool> {};

#pragma once

#include "game/level-flow/channels/BoolEvent.h"
#include "game/level-flow/channels/EventDispatcher.h"

// Raises its BoolEvent, when it has one, from an editor action list.
class BoolEventDispatcher final : public EventDispatcher<BoolEvent, bool> {};

#pragma once

#include "game/level-flow/BoolEvent.h"
#include "game/level-flow/EventDispatcher.h"

// Raises its BoolEvent, when it has one, from an editor action list.
class BoolEventDispatcher final : public EventDispatcher<BoolEvent, bool> {};

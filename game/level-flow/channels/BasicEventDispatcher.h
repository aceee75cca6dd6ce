#pragma once

#include "game/level-flow/channels/BasicEvent.h"
#include "game/level-flow/channels/EventDispatcher.h"

// Raises its BasicEvent, when it has one, from an editor action list.
class BasicEventDispatcher final : public EventDispatcher<BasicEvent> {};

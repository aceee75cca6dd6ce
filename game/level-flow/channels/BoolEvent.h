#pragma once

#include "engine/core/events/ActionList.h"
#include "game/level-flow/channels/EventChannel.h"

// A channel announcing a bool.
class BoolEvent final : public EventChannel<bool> {};

// The editor action list whose calls take a bool. An alias, not a class of its own, so that
// copies (instantiate) treat it as the engine's action list.
using BoolActionList = Engine::ActionList<bool>;

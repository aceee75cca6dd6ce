#pragma once

#include "engine/core/events/ActionList.h"
#include "game/level-flow/channels/EventChannel.h"
#include "game/level-flow/channels/EventDispatcher.h"
#include "game/level-flow/channels/EventListener.h"

// A channel announcing a bool.
class BoolEvent final : public EventChannel<bool> {};

// The editor action list whose calls take a bool. An alias, not a class of its own, so that
// copies (instantiate) treat it as the engine's action list.
using BoolActionList = Engine::ActionList<bool>;

// Raises its BoolEvent, when it has one, from an editor action list.
class BoolEventDispatcher final : public EventDispatcher<BoolEvent, bool> {};

// Listens to a BoolEvent while active; each announcement runs its BoolActionList with the value.
class BoolEventListener final : public EventListener<BoolEvent, bool> {};

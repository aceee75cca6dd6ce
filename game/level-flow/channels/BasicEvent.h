#pragma once

#include "game/level-flow/channels/EventChannel.h"
#include "game/level-flow/channels/EventDispatcher.h"
#include "game/level-flow/channels/EventListener.h"

// A channel announcing that something happened, without a value. Its listeners respond with the
// engine's plain action list, Engine::ActionList<>.
class BasicEvent final : public EventChannel<> {};

// Raises its BasicEvent, when it has one, from an editor action list.
class BasicEventDispatcher final : public EventDispatcher<BasicEvent> {};

// Listens to a BasicEvent while active; each announcement runs its action list (no argument).
class BasicEventListener final : public EventListener<BasicEvent> {};

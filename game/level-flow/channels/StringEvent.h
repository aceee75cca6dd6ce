#pragma once

#include <string>

#include "engine/core/events/ActionList.h"
#include "game/level-flow/channels/EventChannel.h"
#include "game/level-flow/channels/EventListener.h"

// A channel announcing a string.
class StringEvent final : public EventChannel<std::string> {};

// The editor action list whose calls take a string. An alias, not a class of its own, so that
// copies (instantiate) treat it as the engine's action list.
using StringActionList = Engine::ActionList<std::string>;

// Listens to a StringEvent while active; each announcement runs its StringActionList with the value.
class StringEventListener final : public EventListener<StringEvent, std::string> {};

#pragma once

#include <string>
#include <vector>

#include "engine/core/events/ActionList.h"
#include "game/level-flow/channels/EventChannel.h"
#include "game/level-flow/channels/EventListener.h"

// A channel announcing an array of strings.
class StringArrayEvent final : public EventChannel<std::vector<std::string>> {};

// The editor action list whose calls take an array of strings. An alias, not a class of its own, so that
// copies (instantiate) treat it as the engine's action list.
using StringArrayActionList = Engine::ActionList<std::vector<std::string>>;

// Listens to a StringArrayEvent while active; each announcement runs its StringArrayActionList with the
// value.
class StringArrayEventListener final : public EventListener<StringArrayEvent, std::vector<std::string>> {};

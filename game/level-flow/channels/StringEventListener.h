#pragma once

#include <string>

#include "game/level-flow/channels/EventListener.h"
#include "game/level-flow/channels/StringEvent.h"

// Listens to a StringEvent while active; each announcement runs its StringActionList with the value.
class StringEventListener final : public EventListener<StringEvent, std::string> {};

#pragma once

#include <string>

#include "game/level-flow/EventListener.h"
#include "game/level-flow/StringEvent.h"

// Listens to a StringEvent while active; each announcement runs its StringActionList with the value.
class StringEventListener final : public EventListener<StringEvent, std::string> {};

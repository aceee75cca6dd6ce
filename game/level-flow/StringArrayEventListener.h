#pragma once

#include <string>
#include <vector>

#include "game/level-flow/EventListener.h"
#include "game/level-flow/StringArrayEvent.h"

// Listens to a StringArrayEvent while active; each announcement runs its StringArrayActionList with the
// value.
class StringArrayEventListener final : public EventListener<StringArrayEvent, std::vector<std::string>> {};

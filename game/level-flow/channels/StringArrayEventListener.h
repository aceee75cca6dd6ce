#pragma once

#include <string>
#include <vector>

#include "game/level-flow/channels/EventListener.h"
#include "game/level-flow/channels/StringArrayEvent.h"

// Listens to a StringArrayEvent while active; each announcement runs its StringArrayActionList with the
// value.
class StringArrayEventListener final : public EventListener<StringArrayEvent, std::vector<std::string>> {};

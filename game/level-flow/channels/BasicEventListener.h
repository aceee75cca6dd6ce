#pragma once

#include "game/level-flow/channels/BasicEvent.h"
#include "game/level-flow/channels/EventListener.h"

// Listens to a BasicEvent while active; each announcement runs its action list (no argument).
class BasicEventListener final : public EventListener<BasicEvent> {};

#pragma once

#include "game/level-flow/channels/EventListener.h"
#include "game/level-flow/channels/RectEvent.h"

// Listens to a RectEvent while active; each announcement runs its RectActionList with the value.
class RectEventListener final : public EventListener<RectEvent, Engine::Rect> {};

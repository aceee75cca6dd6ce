#pragma once

#include "engine/core/events/ActionList.h"
#include "engine/core/math/Rect.h"
#include "game/level-flow/channels/EventChannel.h"
#include "game/level-flow/channels/EventListener.h"

// A channel announcing a rectangle (x minimum, y minimum, width, height).
class RectEvent final : public EventChannel<Engine::Rect> {};

// The editor action list whose calls take a rectangle (x minimum, y minimum, width, height). An alias, not a
// class of its own, so that copies (instantiate) treat it as the engine's action list.
using RectActionList = Engine::ActionList<Engine::Rect>;

// Listens to a RectEvent while active; each announcement runs its RectActionList with the value.
class RectEventListener final : public EventListener<RectEvent, Engine::Rect> {};

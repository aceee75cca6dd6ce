#pragma once

#include "game/level-flow/EventChannel.h"

// A channel announcing that something happened, without a value. Its listeners respond with the
// engine's plain action list, Engine::ActionList<>.
class BasicEvent final : public EventChannel<> {};

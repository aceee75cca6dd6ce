#pragma once

#include "game/level-flow/channels/EventChannel.h"

// A channel announcing that something happened, without a value. Its listeners respond with the
// engine's plain action list, Engine::ActionList<>.
class BasicEvent final : public EventChannel<> {};

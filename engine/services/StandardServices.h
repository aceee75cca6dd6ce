#pragma once

#include "engine/core/CoreFwd.h"

namespace Engine {

// Creates the engine services a program runs with, in one place and before the first scene is
// set up: HTTP, input with UI and press routing, physics, tweens, audio, rendering, dependency
// injection and the asset store. Services are otherwise created lazily by what needs them, which
// is too late for the ones that act during scene set-up (injection) or on their own (input).
class StandardServices {
public:
    static void Install(World& world);
};

}  // namespace Engine

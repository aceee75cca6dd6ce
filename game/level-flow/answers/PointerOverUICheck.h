#pragma once

#include "engine/core/Component.h"
#include "engine/core/CoreFwd.h"

// Tells whether the pointer is over a user-interface element, so that a touch meant for a
// button does not also act on the game objects behind it.
class PointerOverUICheck : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    // Ray-casts the pointer's current position (the first touch, or where it last was) against
    // every element of the user interface; false when the world has no user interface.
    static bool IsPointerOverUIObject(Engine::World& world);
};

/*
 * Enters the gesture components in the type registry as one module, each through its own
 * RegisterType.
 */
#include "engine/gestures/GesturesTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "engine/gestures/PressActions.h"
#include "engine/gestures/TouchDrag.h"
#include "engine/gestures/TouchSelectable.h"

namespace Engine {

void RegisterGesturesTypes(TypeRegistry& registry) {
    // False ends the call with nothing registered.
    if (!registry.BeginModule("engine/gestures")) {
        return;
    }
    TouchSelectable::RegisterType(registry);
    TouchDrag::RegisterType(registry);
    PressActions::RegisterType(registry);
}

}  // namespace Engine

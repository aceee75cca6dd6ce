/*
 * Registers the demo components as one module, "demo", which requires the "engine" module; each
 * component describes its own fields through its static RegisterType.
 */
#include "app/demo/DemoTypes.h"

#include "app/demo/FillLoop.h"
#include "app/demo/Hover.h"
#include "app/demo/Kicker.h"
#include "app/demo/KiteString.h"
#include "app/demo/Scroller.h"
#include "app/demo/Spinner.h"
#include "app/demo/TapButton.h"
#include "engine/core/reflection/TypeRegistry.h"

namespace Demo {

void RegisterDemoTypes(Engine::TypeRegistry& registry) {
    registry.RequireModule("demo", "engine");
    // When this returns false, none of the components below is registered by this call.
    if (!registry.BeginModule("demo")) {
        return;
    }
    Spinner::RegisterType(registry);
    Hover::RegisterType(registry);
    Scroller::RegisterType(registry);
    FillLoop::RegisterType(registry);
    Kicker::RegisterType(registry);
    KiteString::RegisterType(registry);
    TapButton::RegisterType(registry);
}

}  // namespace Demo

#include "engine/EngineTypes.h"

#include "engine/animation/AnimationTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/di/DiTypes.h"
#include "engine/gestures/GesturesTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/platform/PlatformTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/tween/TweenTypes.h"
#include "engine/ui/UiTypes.h"

namespace Engine {

// The order of registration: the engine's modules as below, then the game's subsystems
// (RegisterGameTypes), then a program's own types. Within a module, base classes come before the
// classes derived from them (the registry refuses a class whose base is not registered yet); a
// module comes after every module whose classes its own derive from (the engine's all derive from
// Component, so their order is free; the game's build on the engine's UI, dependency injection and
// each other's).
void RegisterEngineTypes(TypeRegistry& registry) {
    if (!registry.BeginModule("engine")) {
        return;
    }
    RegisterDiTypes(registry);
    RegisterRenderTypes(registry);
    RegisterPhysicsTypes(registry);
    RegisterAudioTypes(registry);
    RegisterAnimationTypes(registry);
    RegisterTweenTypes(registry);
    RegisterUiTypes(registry);
    RegisterGesturesTypes(registry);
    RegisterPlatformTypes(registry);
}

}  // namespace Engine

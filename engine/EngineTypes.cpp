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

// The order: each module registers its classes base classes first; a module comes after the
// modules whose classes its own derive from (none of the engine's do yet, all derive from
// Component), and the game and the programs register theirs after the engine's.
//   di, render, physics, audio, animation, tween, ui, gestures, platform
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

/*
 * Puts the eight components of the movement mechanic into the type registry under one module name,
 * each through its own static RegisterType, which also lists the fields and methods that can be
 * reached by name.
 */
#include "game/mechanics/movement/MovementTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "game/mechanics/movement/CameraMovement.h"
#include "game/mechanics/movement/CheckPointManager.h"
#include "game/mechanics/movement/CreateScreenColliders.h"
#include "game/mechanics/movement/RotateObject.h"
#include "game/mechanics/movement/RunnerObjectController.h"
#include "game/mechanics/movement/SetSpeedOnEnable.h"
#include "game/mechanics/movement/TranslateObjectUtil.h"
#include "game/mechanics/movement/exp.h"

void RegisterMovementTypes(Engine::TypeRegistry& registry) {
    // When BeginModule answers false, none of the eight is registered by this call.
    if (!registry.BeginModule("game/mechanics/movement")) {
        return;
    }
    InGame::RunnerObjectController::RegisterType(registry);
    RotateObject::RegisterType(registry);
    CameraMovement::RegisterType(registry);
    CheckPointManager::RegisterType(registry);
    TranslateObjectUtil::RegisterType(registry);
    Utility::SetSpeedOnEnable::RegisterType(registry);
    Utility::CreateScreenColliders::RegisterType(registry);
    // The bare name works here because a name before :: is looked up among types and namespaces
    // only, so the C function exp does not hide the class.
    exp::RegisterType(registry);
}

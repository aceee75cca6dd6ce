/*
 * Gathers the type registrations of the cannon mechanics into one call, with each class describing
 * its own fields and methods.
 */
#include "game/mechanics/cannon/CannonTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "game/mechanics/cannon/CannonBulletObject.h"
#include "game/mechanics/cannon/CannonManger.h"
#include "game/mechanics/cannon/ChangeColor.h"
#include "game/mechanics/cannon/ChangeColorCollision.h"
#include "game/mechanics/cannon/ColorController.h"
#include "game/mechanics/cannon/CountCollisions.h"
#include "game/mechanics/cannon/Infection.h"
#include "game/mechanics/cannon/PopCornObject.h"
#include "game/mechanics/cannon/Spawner.h"

void RegisterCannonTypes(Engine::TypeRegistry& registry) {
    // When BeginModule returns false, this call registers none of the types below.
    if (!registry.BeginModule("game/mechanics/cannon")) {
        return;
    }
    // A new cannon component needs its own line in this list before scene documents can name it.
    InGame::Spawner::RegisterType(registry);
    PopCornObject::RegisterType(registry);
    CannonManger::RegisterType(registry);
    CannonBulletObject::RegisterType(registry);
    ChangeColorCollision::RegisterType(registry);
    ColorController::RegisterType(registry);
    Infection::RegisterType(registry);
    ChangeColor::RegisterType(registry);
    CountCollisions::RegisterType(registry);
}

/*
 * Puts the sling module's type registrations behind one BeginModule check, each class describing
 * itself through its own RegisterType.
 */
#include "game/mechanics/sling/SlingTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "game/mechanics/sling/BasketballNet.h"
#include "game/mechanics/sling/ProjectileTrajectory.h"
#include "game/mechanics/sling/SlingLine.h"
#include "game/mechanics/sling/SlingShot.h"
#include "game/mechanics/sling/TrajectoryBasketball.h"

void RegisterSlingTypes(Engine::TypeRegistry& registry) {
    // When BeginModule returns false, none of the five types is registered by this call.
    if (!registry.BeginModule("game/mechanics/sling")) {
        return;
    }
    SlingShot::RegisterType(registry);
    ProjectileTrajectory::RegisterType(registry);
    TrajectoryBasketball::RegisterType(registry);
    SlingLine::RegisterType(registry);
    BasketballNet::RegisterType(registry);
}

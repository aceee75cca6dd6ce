/*
 * Enters the objects and managers of the three tap-timing mechanics in the type registry under one
 * module name.
 */
#include "game/mechanics/tap-timing/TapTimingTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "game/mechanics/tap-timing/BeardObject.h"
#include "game/mechanics/tap-timing/CutTheBeardManager.h"
#include "game/mechanics/tap-timing/RythmGameManager.h"
#include "game/mechanics/tap-timing/RythmObject.h"
#include "game/mechanics/tap-timing/TimedTapManager.h"
#include "game/mechanics/tap-timing/TimedTapObject.h"

void RegisterTapTimingTypes(Engine::TypeRegistry& registry) {
    // A false answer ends the call before any type is registered, so the module's types are
    // entered together or not at all.
    if (!registry.BeginModule("game/mechanics/tap-timing")) {
        return;
    }
    InGame::Rythm::RythmObject::RegisterType(registry);
    InGame::Rythm::RythmGameManager::RegisterType(registry);
    TimedTapObject::RegisterType(registry);
    InGame::TimedTap::TimedTapManager::RegisterType(registry);
    InGame::CTB::BeardObject::RegisterType(registry);
    InGame::CTB::CutTheBeardManager::RegisterType(registry);
}

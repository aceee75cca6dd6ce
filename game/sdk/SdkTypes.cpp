/*
 * Registers the reflected types of the publisher services in one registry, each through its own
 * RegisterType. BeginModule is asked first: when it answers false, the function returns before a
 * single type is registered.
 */
#include "game/sdk/SdkTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "game/sdk/GameInfo.h"
#include "game/sdk/KavoraAttribution.h"
#include "game/sdk/PushNotificationManager.h"
#include "game/sdk/states/IState.h"
#include "game/sdk/states/StateMachine.h"
#include "game/sdk/tracking/TrackingManager.h"

void RegisterSdkTypes(Engine::TypeRegistry& registry) {
    if (!registry.BeginModule("game/sdk")) {
        return;
    }
    Kavora::GameInfo::RegisterType(registry);
    Kavora::KavoraAttribution::RegisterType(registry);
    Kavora::PushNotificationManager::RegisterType(registry);
    Kavora::SDK::TrackingManager::RegisterType(registry);
    Kavora::IState<>::RegisterType(registry);
    Kavora::StateMachine::RegisterType(registry);
}

/*
 * Tells the type registry how to fill a GameInfo record: each Field call pairs a name with the
 * string member it belongs to. All twelve members are listed, and a new one needs its own Field
 * call here before the registry knows it.
 */
#include "game/sdk/GameInfo.h"

#include "engine/core/reflection/TypeRegistry.h"

namespace Kavora {

void GameInfo::RegisterType(Engine::TypeRegistry& registry) {
    registry.RegisterRecord<GameInfo>("GameInfo")
        .Field("apiURL", &GameInfo::apiURL)
        .Field("remoteConfigAPI", &GameInfo::remoteConfigAPI)
        .Field("trackingConnectAPI", &GameInfo::trackingConnectAPI)
        .Field("trackingEventAPI", &GameInfo::trackingEventAPI)
        .Field("playerAuthAPI", &GameInfo::playerAuthAPI)
        .Field("kavoraToken", &GameInfo::kavoraToken)
        .Field("ggpPublicKey", &GameInfo::ggpPublicKey)
        .Field("iOSAppID", &GameInfo::iOSAppID)
        .Field("SocialAppID", &GameInfo::SocialAppID)
        .Field("buildNumber", &GameInfo::buildNumber)
        .Field("buildVersion", &GameInfo::buildVersion)
        .Field("proxyURL", &GameInfo::proxyURL);
}

}  // namespace Kavora

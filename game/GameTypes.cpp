#include "game/GameTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "game/ads/AdsTypes.h"
#include "game/level-flow/LevelFlowTypes.h"
#include "game/mechanics/answer-choice/AnswerChoiceTypes.h"
#include "game/mechanics/find-the-ball/FindTheBallTypes.h"
#include "game/mechanics/flip-the-bottle/FlipTheBottleTypes.h"
#include "game/mechanics/tap-timing/TapTimingTypes.h"
#include "game/meta/MetaTypes.h"
#include "game/records/GameRecordTypes.h"
#include "game/screens/ScreensTypes.h"
#include "game/sdk/SdkTypes.h"

// The order: the shared records, then the subsystems from the publisher services up to the
// screens. A subsystem comes after those whose classes its own derive from (the mechanics build on
// the level flow's managers and answers); each registers its base classes first.
void RegisterGameTypes(Engine::TypeRegistry& registry) {
    registry.RequireModule("game", "engine");
    if (!registry.BeginModule("game")) {
        return;
    }
    RegisterGameRecordTypes(registry);
    RegisterSdkTypes(registry);
    RegisterAdsTypes(registry);
    RegisterMetaTypes(registry);
    RegisterLevelFlowTypes(registry);
    RegisterAnswerChoiceTypes(registry);
    RegisterFindTheBallTypes(registry);
    RegisterTapTimingTypes(registry);
    RegisterFlipTheBottleTypes(registry);
    RegisterScreensTypes(registry);
}

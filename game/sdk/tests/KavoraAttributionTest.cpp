#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform-doubles/ScriptedAttributionSdk.h"
#include "engine/platform-doubles/ScriptedDeviceFacts.h"
#include "engine/platform/AttributionApiKey.h"
#include "engine/platform/Platform.h"
#include "engine/testing/TestWorld.h"
#include "game/sdk/KavoraAttribution.h"

namespace Kavora {
namespace {

using Engine::NetworkReachability;
using Engine::ScriptedAttributionSdk;
using Call = ScriptedAttributionSdk::CallKind;

// The attribution wrapper over the recording SDK double, with scripted network reachability.
class KavoraAttributionTest : public ::testing::Test {
protected:
    KavoraAttributionTest() {
        Engine::Platform& platform = Engine::Platform::Of(world);
        auto scriptedFacts = std::make_unique<Engine::ScriptedDeviceFacts>();
        // The raw pointer has to be taken before the move, which leaves the local unique_ptr null.
        facts = scriptedFacts.get();
        platform.SetFacts(std::move(scriptedFacts));
        auto scriptedSdk = std::make_unique<ScriptedAttributionSdk>();
        sdk = scriptedSdk.get();
        platform.SetAttribution(std::move(scriptedSdk));
    }

    // The calls recorded so far, each with the key it was for.
    std::vector<Call> Kinds() const {
        std::vector<Call> kinds;
        for (const ScriptedAttributionSdk::Call& call : sdk->Calls()) {
            // Checking the key here means a test that lists the kinds also proves that those calls
            // used the build's key.
            EXPECT_EQ(call.apiKey, Engine::AttributionApiKey::FromBuild());
            kinds.push_back(call.kind);
        }
        return kinds;
    }

    // The application goes to the background and comes back.
    void BackgroundAndBack() {
        world.SetAppPaused(true);
        world.SetAppPaused(false);
    }

    // Declared first because world is bound to it, and members are initialised in declaration
    // order.
    Engine::Testing::TestWorld test;
    Engine::World& world = test.GetWorld();
    Engine::ScriptedDeviceFacts* facts = nullptr;
    ScriptedAttributionSdk* sdk = nullptr;
};

TEST_F(KavoraAttributionTest, AnOfflineStartConnectsOnTheFirstOnlineReturnAndNeverSubscribes) {
    facts->reachability = NetworkReachability::NotReachable;
    KavoraAttribution* attribution = KavoraAttribution::Instance();
    ASSERT_NE(attribution, nullptr);
    attribution->Init();
    test.Step();  // started: it hears the application's pauses from now on
    BackgroundAndBack();
    EXPECT_THAT(sdk->Calls(), ::testing::IsEmpty());

    world.SetAppPaused(true);
    // Reachability changes while the application is paused, so the return is the first chance to
    // connect.
    facts->reachability = NetworkReachability::ViaCarrier;
    world.SetAppPaused(false);
    // A late connection stops at Connect; the subscription belongs to an online Init.
    EXPECT_THAT(Kinds(), ::testing::ElementsAre(Call::SharedInstance, Call::Connect));
    EXPECT_FALSE(attribution->IsSubscribed());
    EXPECT_THAT(test.Errors(), ::testing::IsEmpty());
}

TEST_F(KavoraAttributionTest, AnOnlineStartConnectsAndSubscribesOnceAndEachReturnConnects) {
    KavoraAttribution* attribution = KavoraAttribution::Instance();
    attribution->Init();
    // The shared instance is fetched twice, once to connect and again to subscribe.
    EXPECT_THAT(Kinds(), ::testing::ElementsAre(Call::SharedInstance, Call::Connect, Call::SharedInstance,
                                                Call::SubscribeAdImpressions));
    EXPECT_TRUE(attribution->IsSubscribed());
    test.Step();

    sdk->ClearCalls();
    BackgroundAndBack();
    BackgroundAndBack();
    attribution->Init();  // a second start: a session, no second subscription
    // Two returns and the second Init make three connections.
    EXPECT_EQ(sdk->CountOf(Call::Connect), 3);
    EXPECT_EQ(sdk->CountOf(Call::SubscribeAdImpressions), 0);
    EXPECT_EQ(sdk->Instances(), 1u);

    facts->reachability = NetworkReachability::NotReachable;
    BackgroundAndBack();
    // Still three: an offline return adds none.
    EXPECT_EQ(sdk->CountOf(Call::Connect), 3);
}

}  // namespace
}  // namespace Kavora

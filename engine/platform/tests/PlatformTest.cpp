#include <gtest/gtest.h>

#include <memory>

#include "engine/platform-doubles/ScriptedDeviceFacts.h"
#include "engine/platform-doubles/ScriptedObjectBridge.h"
#include "engine/platform/Platform.h"
#include "engine/testing/TestWorld.h"

namespace Engine {
namespace {

// The engine's suite gives its test worlds the scripted back end: its doubles stand in.
TEST(PlatformTest, WithoutABackEndTheScriptedDoublesStandInUntilReplaced) {
    Testing::TestWorld test;
    Platform& platform = Platform::Of(test.GetWorld());
    EXPECT_NE(dynamic_cast<ScriptedDeviceFacts*>(&platform.Facts()), nullptr);
    EXPECT_NE(dynamic_cast<ScriptedObjectBridge*>(&platform.Bridge()), nullptr);

    auto facts = std::make_unique<ScriptedDeviceFacts>();
    facts->deviceModel = "Installed";
    platform.SetFacts(std::move(facts));
    EXPECT_EQ(Platform::Of(test.GetWorld()).Facts().DeviceModel(), "Installed");

    platform.SetFacts(nullptr);
    EXPECT_EQ(platform.Facts().DeviceModel(), ScriptedDeviceFacts().deviceModel);
}

}  // namespace
}  // namespace Engine

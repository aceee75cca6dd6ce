/*
 * Checks what a world's Platform answers when asked for a part: the scripted double in a test
 * world, the caller's own object once a setter has put it in, and a std::logic_error in a bare
 * World with no back end. The platform is looked up by its world, so the tests change it through
 * one reference and see the change through another lookup.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/World.h"
#include "engine/core/time/FixedStepClock.h"
#include "engine/platform-doubles/ScriptedBackEnd.h"
#include "engine/platform-doubles/ScriptedDeviceFacts.h"
#include "engine/platform-doubles/ScriptedObjectBridge.h"
#include "engine/platform/Platform.h"
#include "engine/testing/TestWorld.h"

namespace Engine {
namespace {

using ::testing::HasSubstr;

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

    // Null takes the installed facts away and brings the double back, so the model is compared
    // with that of a fresh double.
    platform.SetFacts(nullptr);
    EXPECT_EQ(platform.Facts().DeviceModel(), ScriptedDeviceFacts().deviceModel);
}

// A world made without a back end (not a test world) answers each part with an error naming it.
TEST(PlatformTest, APartNothingInstalledIsAnErrorNamingItAndHowToInstallOne) {
    World world(std::make_unique<FixedStepClock>());
    Platform& platform = Platform::Of(world);
    // The calls are wrapped in lambdas so that each throw happens inside the loop's try, not while
    // the table is built.
    const struct {
        const char* part;
        const char* setter;
        std::function<void()> ask;
    } cases[] = {
        {"device facts", "SetFacts", [&] { platform.Facts(); }},
        {"object bridge", "SetBridge", [&] { platform.Bridge(); }},
        {"ad mediation SDK", "SetAds", [&] { platform.Ads(); }},
        {"social SDK", "SetSocial", [&] { platform.Social(); }},
        {"push client", "SetPush", [&] { platform.Push(); }},
        {"attribution SDK", "SetAttribution", [&] { platform.Attribution(); }},
        {"URL opener", "SetUrls", [&] { platform.Urls(); }},
    };
    for (const auto& c : cases) {
        try {
            c.ask();
            // Reached only when the part answered; the failure is recorded and the remaining parts
            // are still tried.
            ADD_FAILURE() << c.part << ": answered";
        } catch (const std::logic_error& error) {
            // For the first row the message must hold "no device facts:" and "SetFacts".
            EXPECT_THAT(error.what(), HasSubstr(std::string("no ") + c.part + ":"));
            EXPECT_THAT(error.what(), HasSubstr("Platform::InstallBackEnd"));
            EXPECT_THAT(error.what(), HasSubstr(c.setter));
        }
    }

    // The platform that has just thrown is used again: a failed request must not stop a later
    // install from taking effect.
    Platform::InstallBackEnd(world, &ScriptedBackEnd::Make);
    EXPECT_NE(dynamic_cast<ScriptedDeviceFacts*>(&platform.Facts()), nullptr);
}

}  // namespace
}  // namespace Engine

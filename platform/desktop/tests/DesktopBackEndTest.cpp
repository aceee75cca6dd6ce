/*
 * Checks which implementations a world's platform hands out, first by default and then after each
 * kind of install. Installing replaces the URL opener, so the platform is asked for it anew each
 * time.
 */
#include <gtest/gtest.h>

#include "engine/platform-doubles/RecordingUrlOpener.h"
#include "engine/platform/Platform.h"
#include "engine/testing/TestWorld.h"
#include "platform/desktop/DesktopAttributionSdk.h"
#include "platform/desktop/DesktopBackEnd.h"
#include "platform/desktop/DesktopPushClient.h"
#include "platform/desktop/DesktopUrlOpener.h"

namespace Desktop {
namespace {

TEST(DesktopBackEndTest, WorldsGetTheDesktopPushAndAttributionAndOnlyAnInstalledBackEndOpensUrls) {
    Engine::Testing::TestWorld test;
    Engine::Platform& platform = Engine::Platform::Of(test.GetWorld());
    // dynamic_cast on a pointer gives null when the object is of another type, so each of these
    // lines tests the concrete class behind the interface.
    EXPECT_NE(dynamic_cast<DesktopPushClient*>(&platform.Push()), nullptr);
    EXPECT_NE(dynamic_cast<DesktopAttributionSdk*>(&platform.Attribution()), nullptr);
    EXPECT_NE(dynamic_cast<Engine::RecordingUrlOpener*>(&platform.Urls()), nullptr);

    DesktopBackEnd::Install(test.GetWorld(), {});
    EXPECT_NE(dynamic_cast<DesktopUrlOpener*>(&platform.Urls()), nullptr);
    DesktopBackEnd::InstallHeadless(test.GetWorld(), {});
    EXPECT_NE(dynamic_cast<DesktopPushClient*>(&platform.Push()), nullptr);
    // Fetched after the headless install, because the opener seen before it has been replaced. The
    // recorder notes the URL instead of opening it.
    auto* recording = dynamic_cast<Engine::RecordingUrlOpener*>(&platform.Urls());
    ASSERT_NE(recording, nullptr);
    platform.Urls().Open("https://example.com/");
    EXPECT_EQ(recording->Opened().size(), 1u);
}

}  // namespace
}  // namespace Desktop

#include <gtest/gtest.h>

#include <string>

#include "engine/testing/TestWorld.h"
#include "platform/desktop/DesktopSocialSdk.h"

namespace Desktop {
namespace {

using Engine::LogLevel;

TEST(DesktopSocialSdkTest, EachCallIsOneLogLineAndInitialisingFinishesAtTheNextFrame) {
    Engine::Testing::TestWorld test;
    DesktopSocialSdk social(test.GetWorld().MainThread());

    social.LogAppEvent("open", std::nullopt, {});
    social.ActivateApp();
    // Both early calls count as errors, and the missing "activate app" line below shows they are
    // not replayed later.
    EXPECT_EQ(test.Errors().size(), 2u);
    EXPECT_TRUE(test.Logged("Social SDK: app event before the SDK is initialised, dropped: \"open\""));
    EXPECT_TRUE(test.Logged("Social SDK: activate app before the SDK is initialised"));

    test.ClearLogs();
    int completed = 0;
    social.Initialize([&] {
        ++completed;
        // Calling back into the SDK from the completion must work, so it has to count as
        // initialised by then.
        social.ActivateApp();
    });
    EXPECT_FALSE(social.IsInitialized());
    EXPECT_EQ(completed, 0);
    test.Step();
    EXPECT_TRUE(social.IsInitialized());
    EXPECT_EQ(completed, 1);

    social.LogAppEvent("loading_end", 2.5, {});
    social.LogAppEvent("level_attempts_3", std::nullopt, {{"level", "cups"}, {"try", "2"}});
    social.LogAppEvent("tiny", 0.1, {});
    // Order matters: the completion's call comes before the events. Values print in short form,
    // 0.1 and not a longer expansion.
    const std::vector<std::string> expected = {
        "Social SDK: initialise",
        "Social SDK: activate app",
        "Social SDK: app event \"loading_end\" value to sum 2.5",
        "Social SDK: app event \"level_attempts_3\" parameters {level=cups, try=2}",
        "Social SDK: app event \"tiny\" value to sum 0.1",
    };
    ASSERT_EQ(test.Logs().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(test.Logs()[i].message, expected[i]);
        EXPECT_EQ(test.Logs()[i].level, LogLevel::Info);
        EXPECT_EQ(test.Logs()[i].context, DesktopSocialSdk::kLogContext);
    }
}

TEST(DesktopSocialSdkTest, AnInitialisationStillQueuedWhenTheSdkGoesIsDropped) {
    Engine::Testing::TestWorld test;
    int completed = 0;
    {
        DesktopSocialSdk social(test.GetWorld().MainThread());
        social.Initialize([&] { ++completed; });
    }
    // The queue outlives the SDK, so this frame would run the completion if it were still pending.
    test.Step();
    EXPECT_EQ(completed, 0);
}

}  // namespace
}  // namespace Desktop

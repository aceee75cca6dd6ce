#include <gtest/gtest.h>

#include <string>

#include "engine/testing/TestWorld.h"
#include "platform/desktop/DesktopAttributionSdk.h"

namespace Desktop {
namespace {

using Engine::LogLevel;

TEST(DesktopAttributionSdkTest, EachCallIsALogLineThatNeverShowsTheWholeKey) {
    Engine::Testing::TestWorld test;
    DesktopAttributionSdk sdk;
    const std::string key = "QWERTYUIOPASDFGHJKLZXCVBNM123456";
    Engine::AttributionSdk::Instance& instance = sdk.SharedInstance(key);
    // Asking again with the same key gives back the same object and adds no log line.
    EXPECT_EQ(&sdk.SharedInstance(key), &instance);
    instance.Connect();
    instance.SubscribeAdImpressions();

    ASSERT_EQ(test.Logs().size(), 3u);  // the instance is made once
    EXPECT_TRUE(test.Logged("Attribution: shared instance made for API key QWER\u2026", LogLevel::Info));
    EXPECT_TRUE(test.Logged("Attribution: session connected (API key QWER\u2026)", LogLevel::Info));
    EXPECT_TRUE(test.Logged("Attribution: subscribed to the ad SDK's impression reports", LogLevel::Info));
    for (const auto& entry : test.Logs()) {
        // Searches each message for the key's other 28 characters, so a line that printed the key
        // in full would be caught.
        EXPECT_EQ(entry.message.find(key.substr(4)), std::string::npos) << entry.message;
    }
    EXPECT_TRUE(test.Errors().empty());

    // Lower-case letters and hyphens break the expected form of a key. The message about it
    // shortens the key as well.
    sdk.SharedInstance("lower-case-key-of-the-wrong-size").Connect();
    EXPECT_TRUE(test.Logged("the API key lowe\u2026 is not 32 upper-case letters and digits"));
}

}  // namespace
}  // namespace Desktop

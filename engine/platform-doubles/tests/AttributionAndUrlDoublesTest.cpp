/*
 * Checks two recording doubles: one logs each attribution call with the API key it was made for,
 * the other keeps each URL instead of opening it. The first test builds its double directly and
 * compares the whole call log. The second takes its double from a test world's platform, which
 * also shows what a world without a back end is given.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform-doubles/RecordingUrlOpener.h"
#include "engine/platform-doubles/ScriptedAttributionSdk.h"
#include "engine/platform/Platform.h"
#include "engine/testing/TestWorld.h"

namespace Engine {
namespace {

using Kind = ScriptedAttributionSdk::CallKind;

TEST(ScriptedAttributionSdkTest, RecordsEachCallWithItsKeyAndSharesOneInstancePerKey) {
    ScriptedAttributionSdk sdk;
    AttributionSdk::Instance& first = sdk.SharedInstance("KEYA");
    first.Connect();
    first.SubscribeAdImpressions();
    // Looking a key up is itself recorded, so this line adds the second SharedInstance entry for
    // KEYA below.
    EXPECT_EQ(&sdk.SharedInstance("KEYA"), &first);
    sdk.SharedInstance("KEYB").Connect();

    const std::vector<std::pair<Kind, std::string>> expected = {
        {Kind::SharedInstance, "KEYA"},         {Kind::Connect, "KEYA"},
        {Kind::SubscribeAdImpressions, "KEYA"}, {Kind::SharedInstance, "KEYA"},
        {Kind::SharedInstance, "KEYB"},         {Kind::Connect, "KEYB"},
    };
    ASSERT_EQ(sdk.Calls().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(sdk.Calls()[i].kind, expected[i].first) << i;
        EXPECT_EQ(sdk.Calls()[i].apiKey, expected[i].second) << i;
    }
    EXPECT_EQ(sdk.CountOf(Kind::Connect), 2);
    // Three lookups were made, but with two distinct keys.
    EXPECT_EQ(sdk.Instances(), 2u);
}

TEST(RecordingUrlOpenerTest, RecordsEveryUrlAsGivenAndIsTheDefaultWithoutABackEnd) {
    Testing::TestWorld test;
    UrlOpener& urls = Platform::Of(test.GetWorld()).Urls();
    auto* recording = dynamic_cast<RecordingUrlOpener*>(&urls);
    ASSERT_NE(recording, nullptr);
    EXPECT_NE(dynamic_cast<ScriptedAttributionSdk*>(&Platform::Of(test.GetWorld()).Attribution()), nullptr);

    urls.Open("https://example.com/a?b=1&c=$(x)");
    urls.Open("market://details?id=pkg.two&referrer=campaign_id%253Dc17");
    urls.Open("");
    // The comparison is exact: "$(x)" and "%253D" come back neither expanded nor decoded, and the
    // empty URL has an entry too.
    EXPECT_EQ(recording->Opened(),
              (std::vector<std::string>{"https://example.com/a?b=1&c=$(x)",
                                        "market://details?id=pkg.two&referrer=campaign_id%253Dc17", ""}));
    EXPECT_TRUE(test.Logged("URL recorded, not opened: market://details?id=pkg.two", LogLevel::Info));
}

}  // namespace
}  // namespace Engine

/*
 * Checks how the ad settings are read from a JSON file and who reads them. The fixture writes a
 * text into the test world's data folder, hands the path to LoadFrom and compares the result with
 * the expected values or with a default-constructed AdSettings. A file can be read whole, be
 * absent, or be rejected as a whole, and the log tells these outcomes apart, so the tests look at
 * the log as well as at the values. The last test goes through Platform instead, to show that the
 * default back end picks up the same file by itself.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/platform/Platform.h"
#include "engine/testing/TestWorld.h"
#include "platform/desktop/AdSettings.h"
#include "platform/desktop/DesktopAdMediation.h"
#include "platform/desktop/DesktopSocialSdk.h"

namespace Desktop {
namespace {

using Engine::AdErrorCode;
using Engine::AdFormat;
using Engine::LogLevel;

class AdSettingsTest : public ::testing::Test {
protected:
    // The stream is a temporary, so it is flushed and closed at the end of its statement and the
    // text is on disk before the caller passes the path to LoadFrom. Opening it also truncates, so
    // a second call in one test replaces the first text.
    std::filesystem::path Write(const std::string& text) {
        const auto file = test.DataFolder() / AdSettings::kFileName;
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    // Compares with a fresh object instead of literals, so a changed default needs no edit here.
    // The seed tells the most: many bad files carry a readable seed of 3 ahead of the fault, and a
    // loader that applied members as it went would leave that 3 behind.
    static void ExpectDefaults(const AdSettings& settings) {
        const AdSettings defaults;
        EXPECT_EQ(settings.seed, defaults.seed);
        EXPECT_EQ(settings.fillRate, defaults.fillRate);
        EXPECT_EQ(settings.loadLatencyMax, defaults.loadLatencyMax);
        EXPECT_EQ(settings.adLength, defaults.adLength);
        EXPECT_EQ(settings.impressionChannel, defaults.impressionChannel);
        EXPECT_EQ(settings.failureTexts, defaults.failureTexts);
        EXPECT_EQ(settings.revenue, defaults.revenue);
        EXPECT_EQ(settings.network, defaults.network);
    }

    Engine::Testing::TestWorld test;
};

TEST_F(AdSettingsTest, ReadsEveryMember) {
    // The nested objects are deliberately incomplete: two failure texts and one revenue are given,
    // so the checks below can tell merging by key from replacing the whole table.
    const AdSettings settings = AdSettings::LoadFrom(Write(R"({
        "seed": 42, "fillRate": 0.25, "loadLatency": [0.5, 3], "adLength": 15, "expiry": 3600,
        "bannerRefresh": 0, "showFailureRate": 0.1, "impressionChannel": "worker",
        "failureTexts": {"noFill": "nothing today", "networkError": "cable"},
        "reward": {"label": "gems", "amount": 5},
        "impression": {"network": "fake", "currency": "JPY", "precision": "exact",
                       "revenue": {"interstitial": 0.5}, "extra": 1},
        "later": true})"));
    EXPECT_EQ(settings.seed, 42u);
    EXPECT_EQ(settings.fillRate, 0.25);
    EXPECT_EQ(settings.loadLatencyMin, 0.5);
    EXPECT_EQ(settings.loadLatencyMax, 3.0);
    EXPECT_EQ(settings.adLength, 15.0);
    EXPECT_EQ(settings.expiry, 3600.0);
    EXPECT_EQ(settings.bannerRefresh, 0.0);
    EXPECT_EQ(settings.showFailureRate, 0.1);
    EXPECT_EQ(settings.impressionChannel, Engine::ImpressionChannel::WorkerThread);
    EXPECT_EQ(settings.FailureText(AdErrorCode::NoFill), "nothing today");
    EXPECT_EQ(settings.FailureText(AdErrorCode::NetworkError), "cable");
    // Not in the file, so the default text has to survive beside the two that were overridden. The
    // banner revenue below is checked for the same reason.
    EXPECT_EQ(settings.FailureText(AdErrorCode::NotReady), AdSettings().FailureText(AdErrorCode::NotReady));
    EXPECT_EQ(settings.rewardLabel, "gems");
    EXPECT_EQ(settings.rewardAmount, 5.0f);
    EXPECT_EQ(settings.network, "fake");
    EXPECT_EQ(settings.currency, "JPY");
    EXPECT_EQ(settings.precision, "exact");
    EXPECT_EQ(settings.revenue.at(AdFormat::Interstitial), 0.5);
    EXPECT_EQ(settings.revenue.at(AdFormat::Banner), AdSettings().revenue.at(AdFormat::Banner));
    EXPECT_TRUE(test.Errors().empty());
    // Unknown members do not spoil a file. They are reported at Info level with their dotted path,
    // and the error list stays empty.
    EXPECT_TRUE(test.Logged("\"impression.extra\" is not known", LogLevel::Info));
    EXPECT_TRUE(test.Logged("\"later\" is not known", LogLevel::Info));

    // A single number stands for both bounds, so a latency of 2 gives the range 2 to 2, which
    // leaves nothing to chance.
    const AdSettings single = AdSettings::LoadFrom(Write(R"({"loadLatency": 2})"));
    EXPECT_EQ(single.loadLatencyMin, 2.0);
    EXPECT_EQ(single.loadLatencyMax, 2.0);
}

TEST_F(AdSettingsTest, AMissingFileGivesTheDefaultsQuietly) {
    ExpectDefaults(AdSettings::LoadFrom(test.DataFolder() / "none.json"));
    // Having no file is a normal state, so not even an Info line is allowed, unlike the rejected
    // files below.
    EXPECT_TRUE(test.Logs().empty());
}

TEST_F(AdSettingsTest, ABadFileIsRejectedWholeWithItsReasonAndTheDefaultsKept) {
    // Each case holds one fault and the reason expected for it. The reason names the member by its
    // full path, such as impression.revenue.banner for a text where the number should be, so
    // whoever edits the file can find the place.
    const struct {
        const char* json;
        const char* reason;
    } cases[] = {
        {R"({"seed":3,"fillRate":"high"})", "\"fillRate\" is not a number"},
        {R"({"seed":3,"fillRate":1.5})", "\"fillRate\" is not between 0 and 1"},
        {R"({"seed":-1})", "\"seed\" is not a whole number of at least 0"},
        {R"({"seed":2.5})", "\"seed\" is not a whole number of at least 0"},
        {R"({"seed":3,"loadLatency":[1]})", "\"loadLatency\" is neither a number nor a list of two numbers"},
        {R"({"seed":3,"loadLatency":[3,1]})", "\"loadLatency\" has its larger bound first"},
        {R"({"seed":3,"adLength":-5})", "\"adLength\" is not between 0 and 86400"},
        {R"({"seed":3,"impressionChannel":"both"})",
         "\"impressionChannel\" is neither \"main\" nor \"worker\""},
        {R"({"seed":3,"impressionChannel":1})", "\"impressionChannel\" is not a string"},
        {R"({"seed":3,"failureTexts":["a"]})", "\"failureTexts\" is not an object"},
        {R"({"seed":3,"failureTexts":{"noFill":7}})", "\"failureTexts.noFill\" is not a string"},
        {R"({"seed":3,"impression":{"revenue":{"banner":"lots"}}})",
         "\"impression.revenue.banner\" is not a number"},
        {R"({"seed":3,"impression":{"revenue":{"banner":-1}}})",
         "\"impression.revenue.banner\" is less than 0"},
        {R"({"seed":3,"reward":{"label":null}})", "\"reward.label\" is not a string"},
        {R"([1, 2])", "it is not a JSON object"},
        {R"({"seed":3,)", "it does not parse"},
        {R"({"seed":3,"deep":[[[[[[[[[[1]]]]]]]]]]})", "it nests deeper than 8 levels"},
    };
    for (const auto& c : cases) {
        // Without this the count of one error below would include the errors of earlier cases.
        test.ClearLogs();
        const auto file = Write(c.json);
        ExpectDefaults(AdSettings::LoadFrom(file));
        // This must stop the test on failure, because back() further down needs at least one log
        // entry.
        ASSERT_EQ(test.Errors().size(), 1u) << c.json;
        EXPECT_TRUE(test.Logged(std::string("Ad settings not used, the defaults apply: ") + c.reason))
            << c.json;
        // The path travels in the entry's context and is compared apart from the message.
        EXPECT_EQ(test.Logs().back().context, file.string()) << c.json;
    }
}

TEST_F(AdSettingsTest, TheDefaultBackEndReadsAdsJsonFromThePersistentFolder) {
    // Written after the world exists but before the platform is first asked for, so the back end
    // finds it when it reads its settings.
    Write(R"({"fillRate": 0.3, "impressionChannel": "worker"})");
    Engine::Platform& platform = Engine::Platform::Of(test.GetWorld());
    auto* ads = dynamic_cast<DesktopAdMediation*>(&platform.Ads());
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->Settings().fillRate, 0.3);
    EXPECT_EQ(ads->Settings().impressionChannel, Engine::ImpressionChannel::WorkerThread);
    // The mediation object serves as its own screen, so both pointers must name the same object.
    EXPECT_EQ(platform.Ads().Screen(), ads);
    EXPECT_NE(dynamic_cast<DesktopSocialSdk*>(&platform.Social()), nullptr);
}

}  // namespace
}  // namespace Desktop

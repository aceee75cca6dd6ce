/*
 * Pins down how GameConfig and TrackingEvent travel to and from JSON text: the exact output, what
 * missing, unknown and null members do, which values are refused and with what message. The tests
 * go through the records' own ToJsonText and FromJsonText, so they cover the member reading and
 * the parsing limit together. JsonText is called directly only to find the exact depth at which
 * the limit takes effect.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "game/sdk/GameConfig.h"
#include "game/sdk/json/JsonError.h"
#include "game/sdk/json/JsonText.h"
#include "game/sdk/tracking/TrackingEvent.h"

namespace Kavora {
namespace {

using ::testing::HasSubstr;

// Nested(2) gives "[[]]": `depth` arrays inside each other, balanced, so that only the depth can
// make parsing fail.
std::string Nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

TEST(RecordJsonTest, ConfigurationIsWrittenCompactInDeclarationOrder) {
    GameConfig config;
    config.levelsData = std::vector<std::string>{"Cups_01", "日本"};
    config.adsFrequencyDef = AdsFrequencyDef{};
    EXPECT_EQ(
        config.ToJsonText(),
        R"({"cfgId":"localConfig","debugCode":"","skipEndLevelAds":false,"adsFrequencyDef":{"DelayLoadBanner":0,)"
        R"("DelayLoadRV":0,"DelayLoadInt":30,"Interstitial":90,"RetryTime":10,"WaitingTime":10,"NumOfRetry":3,)"
        R"("RetryTimeRV":5},"levelsData":["Cups_01","日本"],"pushNotificationMinLevel":15})");
    // Reading the text back must give an equal record, which catches a member that is written but
    // not read.
    EXPECT_EQ(GameConfig::FromJsonText(config.ToJsonText()), config);
}

// The four fields left unset appear as "" rather than null or being left out. The time needs more
// than 32 bits, and the slash in the id must stay unescaped.
TEST(RecordJsonTest, EventWritesNoneAsEmptyText) {
    SDK::TrackingEvent event;
    event.eventName = "open";
    event.timeInMs = 1700000000123;
    event.id = "a/b";
    EXPECT_EQ(
        event.ToJsonText(),
        R"({"eventName":"open","value":"","timeInMs":1700000000123,"id":"a/b","cfgId":"","appVersion":"","level":""})");
}

TEST(RecordJsonTest, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    const GameConfig config = GameConfig::FromJsonText(
        R"({"debugCode":"77","unknown":{"deep":[1,2,{"x":null}]},"adsFrequencyDef":{"RetryTime":4,"Other":"x"}})");
    EXPECT_EQ(config.cfgId, "localConfig");
    EXPECT_EQ(config.debugCode, "77");
    EXPECT_FALSE(config.skipEndLevelAds);
    EXPECT_FALSE(config.levelsData);
    EXPECT_EQ(config.pushNotificationMinLevel, 15);
    // Only RetryTime differs from a default AdsFrequencyDef, so equality proves that the nested
    // record keeps its other defaults and ignores "Other".
    AdsFrequencyDef ads;
    ads.RetryTime = 4;
    EXPECT_EQ(config.adsFrequencyDef, ads);
    EXPECT_EQ(GameConfig::FromJsonText("{}"), GameConfig{});

    const auto event = SDK::TrackingEvent::FromJsonText(R"({"eventName":"open","timeInMs":-5,"extra":true})");
    EXPECT_EQ(event.eventName, "open");
    EXPECT_EQ(event.timeInMs, -5);
    EXPECT_FALSE(event.value);
}

// cfgId has the default "localConfig", so its null must actively clear a value. Inside a list,
// null becomes an empty string instead, and the list keeps both elements.
TEST(RecordJsonTest, NullIsNoneForStringsListsAndRecords) {
    const GameConfig config =
        GameConfig::FromJsonText(R"({"cfgId":null,"adsFrequencyDef":null,"levelsData":["a",null]})");
    EXPECT_FALSE(config.cfgId);
    EXPECT_FALSE(config.adsFrequencyDef);
    EXPECT_EQ(config.levelsData, (std::vector<std::string>{"a", ""}));
    EXPECT_FALSE(GameConfig::FromJsonText(R"({"levelsData":null})").levelsData);
}

TEST(RecordJsonTest, AMemberOfTheWrongTypeFailsTheWholeParse) {
    // Each message is matched as a substring. The integer cases sit one past each end of the
    // 32-bit range, and 1.0 shows that a whole-valued float is still not an integer. An error
    // inside the nested record names AdsFrequencyDef, not the path from GameConfig. The last three
    // cases are valid JSON whose top level is not an object.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {R"({"skipEndLevelAds":1})", "GameConfig.skipEndLevelAds: expected a boolean, found number"},
        {R"({"skipEndLevelAds":null})", "expected a boolean, found null"},
        {R"({"pushNotificationMinLevel":"15"})", "expected a 32-bit integer, found string"},
        {R"({"pushNotificationMinLevel":1.0})", "expected a 32-bit integer"},
        {R"({"pushNotificationMinLevel":2147483648})", "expected a 32-bit integer"},
        {R"({"pushNotificationMinLevel":-2147483649})", "expected a 32-bit integer"},
        {R"({"cfgId":5})", "GameConfig.cfgId: expected a string"},
        {R"({"levelsData":"a"})", "expected an array of strings"},
        {R"({"levelsData":["a",1]})", "expected an array of strings"},
        {R"({"adsFrequencyDef":[]})", "AdsFrequencyDef: expected a JSON object, found array"},
        {R"({"adsFrequencyDef":{"NumOfRetry":true}})",
         "AdsFrequencyDef.NumOfRetry: expected a 32-bit integer"},
        {R"([])", "GameConfig: expected a JSON object, found array"},
        {R"("text")", "found string"},
        {R"(null)", "found null"},
    };
    // The text is streamed into the failure output because all the cases share this one assertion.
    for (const auto& [text, message] : cases) {
        EXPECT_THAT([&] { GameConfig::FromJsonText(text); },
                    ::testing::ThrowsMessage<JsonError>(HasSubstr(message)))
            << text;
    }
    EXPECT_THROW(SDK::TrackingEvent::FromJsonText(R"({"timeInMs":"1"})"), JsonError);
    // 9223372036854775808 is one above the largest int64 and must be refused rather than wrap to a
    // negative time; the value one lower is accepted unchanged.
    EXPECT_THROW(SDK::TrackingEvent::FromJsonText(R"({"timeInMs":9223372036854775808})"), JsonError);
    EXPECT_EQ(SDK::TrackingEvent::FromJsonText(R"({"timeInMs":9223372036854775807})").timeInMs,
              9223372036854775807);
}

TEST(RecordJsonTest, TextFromOutsideIsParsedWithANestingLimit) {
    // The limit is inclusive: 64 nested arrays parse and 65 do not.
    EXPECT_NO_THROW(JsonText::Parse(Nested(JsonText::kMaxDepth)));
    EXPECT_THAT([] { JsonText::Parse(Nested(JsonText::kMaxDepth + 1)); },
                ::testing::ThrowsMessage<JsonError>(HasSubstr("nests deeper than 64")));
    // Far deeper than any stack would take, inside a member the record does not even have.
    EXPECT_THROW(GameConfig::FromJsonText(R"({"unknown":)" + Nested(200000) + "}"), JsonError);
    EXPECT_THAT([] { GameConfig::FromJsonText(R"({"cfgId":"a",)"); },
                ::testing::ThrowsMessage<JsonError>(HasSubstr("parse error")));
    EXPECT_THROW(GameConfig::FromJsonText(""), JsonError);
    // 0xC3 starts a two-byte sequence, but 0x28 is not a continuation byte, so the string is
    // invalid UTF-8 and parsing fails.
    EXPECT_THROW(GameConfig::FromJsonText("{\"cfgId\":\"\xC3\x28\"}"), JsonError);
}

}  // namespace
}  // namespace Kavora

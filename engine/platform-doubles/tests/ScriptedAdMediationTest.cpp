/*
 * Drives the scripted ad mediation and social SDKs by hand and checks what they record and raise.
 * Requests only add to the call log; notifications come from the driving calls, such as
 * LoadSucceeded or Closed, and HeardAds turns them into text lines. Its Take hands over the lines
 * heard since the previous Take, so each check covers only the steps in between. Background
 * impressions go through the world's main-thread queue instead, and need a Step of the world
 * before they are heard.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform-doubles/ScriptedAdMediation.h"
#include "engine/platform-doubles/ScriptedSocialSdk.h"
#include "engine/platform/Platform.h"
#include "engine/testing/HeardAds.h"
#include "engine/testing/TestWorld.h"

namespace Engine {
namespace {

using Kind = ScriptedAdMediation::CallKind;
using Lines = std::vector<std::string>;
using Testing::HeardAds;

class ScriptedAdMediationTest : public ::testing::Test {
protected:
    // Loading the plug-ins tells the double each ad unit's format, which the driving calls rely on
    // because they are given only an id. The three loads are recorded as well, so every test of
    // this fixture starts with three entries in Calls().
    ScriptedAdMediationTest() : sdk(test.GetWorld().MainThread()), heard(sdk) {
        sdk.LoadPlugins(AdFormat::Banner, {"ban"});
        sdk.LoadPlugins(AdFormat::Interstitial, {"int"});
        sdk.LoadPlugins(AdFormat::RewardedVideo, {"rv", "rv-2"});
    }

    // The declaration order matters: members are built from top to bottom and destroyed in
    // reverse. The SDK uses the world's main-thread queue, which has to outlive it, and the
    // listener is built on the SDK.
    Testing::TestWorld test;
    ScriptedAdMediation sdk;
    HeardAds heard;
};

TEST(PlatformAdsTest, WithoutABackEndTheScriptedSdksStandIn) {
    Testing::TestWorld test;
    Platform& platform = Platform::Of(test.GetWorld());
    EXPECT_NE(dynamic_cast<ScriptedAdMediation*>(&platform.Ads()), nullptr);
    EXPECT_NE(dynamic_cast<ScriptedSocialSdk*>(&platform.Social()), nullptr);
    // The scripted SDK has no ads to draw, so it keeps the base class's null screen.
    EXPECT_EQ(platform.Ads().Screen(), nullptr);
}

TEST_F(ScriptedAdMediationTest, RecordsEveryCallWithItsArguments) {
    sdk.Initialize();
    sdk.RequestBanner("ban", BannerPosition::BottomCenter, {320, 50}, {"k:v", "age:3"});
    sdk.ShowBanner("ban");
    sdk.HideBanner("ban");
    sdk.SetBannerAutorefresh("ban", false);
    sdk.RequestInterstitial("int", {});
    // A request alone does not make an ad ready. The query is recorded like any other call, so it
    // has its own place in the sequence below.
    EXPECT_FALSE(sdk.IsInterstitialReady("int"));
    sdk.ShowInterstitial("int");
    RewardedVideoOptions options;
    options.customerId = "player-1";
    options.location = RewardedVideoOptions::Location{1.5, -2.0};
    sdk.RequestRewardedVideo("rv", options);
    EXPECT_FALSE(sdk.IsRewardedVideoReady("rv"));
    sdk.ShowRewardedVideo("rv", "extra");

    // Fourteen entries: the fixture's three plug-in loads, then the eleven calls made above.
    const Kind expected[] = {
        Kind::LoadPlugins,          Kind::LoadPlugins,          Kind::LoadPlugins,
        Kind::Initialize,           Kind::RequestBanner,        Kind::ShowBanner,
        Kind::HideBanner,           Kind::SetBannerAutorefresh, Kind::RequestInterstitial,
        Kind::IsInterstitialReady,  Kind::ShowInterstitial,     Kind::RequestRewardedVideo,
        Kind::IsRewardedVideoReady, Kind::ShowRewardedVideo};
    // A fatal check, because the loop indexes Calls() up to the expected size.
    ASSERT_EQ(sdk.Calls().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(sdk.Calls()[i].kind, expected[i]) << i;
    }
    // Index 2 is the fixture's third load, the one for rewarded videos.
    EXPECT_EQ(sdk.Calls()[2].adUnitIds, (std::vector<std::string>{"rv", "rv-2"}));
    EXPECT_EQ(sdk.Calls()[2].format, AdFormat::RewardedVideo);

    const auto* banner = sdk.LastOf(Kind::RequestBanner);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->adUnitId, "ban");
    EXPECT_EQ(banner->position, BannerPosition::BottomCenter);
    EXPECT_EQ(banner->maxSize, (AdSize{320, 50}));
    EXPECT_EQ(banner->keywords, (AdKeywords{"k:v", "age:3"}));
    EXPECT_FALSE(sdk.LastOf(Kind::SetBannerAutorefresh)->enabled);
    EXPECT_EQ(sdk.LastOf(Kind::RequestRewardedVideo)->options, options);
    EXPECT_EQ(sdk.LastOf(Kind::ShowRewardedVideo)->customData, "extra");
    EXPECT_EQ(sdk.CountOf(Kind::LoadPlugins), 3);
    // Given an ad unit id, CountOf and LastOf look only at that unit's calls; with no match they
    // give 0 and nullptr.
    EXPECT_EQ(sdk.CountOf(Kind::ShowInterstitial, "int"), 1);
    EXPECT_EQ(sdk.CountOf(Kind::ShowInterstitial, "other"), 0);
    EXPECT_EQ(sdk.LastOf(Kind::ShowBanner, "other"), nullptr);

    sdk.ClearCalls();
    EXPECT_TRUE(sdk.Calls().empty());
    EXPECT_TRUE(heard.Take().empty());  // nothing is raised unless the test says
}

TEST_F(ScriptedAdMediationTest, EachDrivingCallRaisesItsFormatsNotificationAndMovesReadiness) {
    EXPECT_FALSE(sdk.IsInitialized());
    sdk.FinishInitialization();
    EXPECT_TRUE(sdk.IsInitialized());

    // The second argument is the banner's height, which is heard as the 90 in "banner loaded ban
    // 90".
    EXPECT_TRUE(sdk.LoadSucceeded("ban", 90.0f));
    EXPECT_TRUE(sdk.LoadFailed("ban", AdErrorCode::NoFill));
    EXPECT_TRUE(sdk.Clicked("ban"));

    EXPECT_TRUE(sdk.LoadSucceeded("int"));
    EXPECT_TRUE(sdk.IsInterstitialReady("int"));
    EXPECT_TRUE(sdk.Shown("int"));
    // Showing uses up the loaded ad, so another load is needed below before expiry has any
    // readiness to clear.
    EXPECT_FALSE(sdk.IsInterstitialReady("int"));
    EXPECT_TRUE(sdk.Clicked("int"));
    EXPECT_TRUE(sdk.Closed("int"));
    EXPECT_TRUE(sdk.LoadSucceeded("int"));
    EXPECT_TRUE(sdk.Expired("int"));
    EXPECT_FALSE(sdk.IsInterstitialReady("int"));
    EXPECT_TRUE(sdk.LoadFailed("int", AdErrorCode::NetworkError, "offline"));

    EXPECT_TRUE(sdk.LoadSucceeded("rv"));
    EXPECT_TRUE(sdk.IsRewardedVideoReady("rv"));
    // Readiness is kept per ad unit: loading "rv" leaves "rv-2" as it was, although both were
    // named in one plug-in load.
    EXPECT_FALSE(sdk.IsRewardedVideoReady("rv-2"));
    EXPECT_TRUE(sdk.Shown("rv"));
    EXPECT_TRUE(sdk.RewardReceived("rv", "coins", 3.0f));
    EXPECT_TRUE(sdk.Clicked("rv"));
    EXPECT_TRUE(sdk.Closed("rv"));
    EXPECT_TRUE(sdk.LoadSucceeded("rv"));
    EXPECT_TRUE(sdk.FailedToPlay("rv", AdErrorCode::PlaybackError));
    // A failed playback uses up the loaded video just as showing it does.
    EXPECT_FALSE(sdk.IsRewardedVideoReady("rv"));
    // Expiry is raised even though nothing is ready at this point; the double does not demand a
    // plausible order of events.
    EXPECT_TRUE(sdk.Expired("rv"));
    EXPECT_TRUE(sdk.LoadFailed("rv", AdErrorCode::NoFill, "nothing"));

    // One line for each driving call, in call order; the readiness queries add none. A failure's
    // line shows its message when one was given ("offline"), otherwise the name of its code
    // ("noFill").
    EXPECT_EQ(heard.Take(), (Lines{"initialised",
                                   "banner loaded ban 90",
                                   "banner failed ban: noFill",
                                   "banner clicked ban",
                                   "interstitial loaded int",
                                   "interstitial shown int",
                                   "interstitial clicked int",
                                   "interstitial dismissed int",
                                   "interstitial loaded int",
                                   "interstitial expired int",
                                   "interstitial failed int: offline",
                                   "video loaded rv",
                                   "video shown rv",
                                   "video reward rv coins 3",
                                   "video clicked rv",
                                   "video closed rv",
                                   "video loaded rv",
                                   "video failed to play rv: playbackError",
                                   "video expired rv",
                                   "video failed rv: nothing"}));
    EXPECT_TRUE(test.Errors().empty());

    // No load was reported for "rv-2"; SetReady sets its readiness directly.
    sdk.SetReady("rv-2", true);
    EXPECT_TRUE(sdk.IsRewardedVideoReady("rv-2"));
}

TEST_F(ScriptedAdMediationTest, AnUnknownAdUnitOrANotificationItsFormatLacksRaisesNothing) {
    sdk.RequestInterstitial("requested-only", {});
    EXPECT_TRUE(sdk.LoadSucceeded("requested-only"));  // the request tells the format
    EXPECT_EQ(heard.Take(), (Lines{"interstitial loaded requested-only"}));

    EXPECT_FALSE(sdk.LoadSucceeded("nobody"));
    EXPECT_TRUE(test.Logged("\"nobody\": no plug-in was loaded for it and it was never requested"));
    // The units from here on are known, but their formats have no such notification: a banner is
    // not shown, closed or expired, and an interstitial neither fails to play nor gives a reward.
    EXPECT_FALSE(sdk.Shown("ban"));
    EXPECT_FALSE(sdk.Closed("ban"));
    EXPECT_FALSE(sdk.Expired("ban"));
    EXPECT_FALSE(sdk.FailedToPlay("int", AdErrorCode::PlaybackError));
    EXPECT_FALSE(sdk.RewardReceived("int"));
    EXPECT_TRUE(heard.Take().empty());
    // Each refused call logs one error: one for "nobody", three for the banner and two for the
    // interstitial.
    EXPECT_EQ(test.Errors().size(), 6u);
}

TEST_F(ScriptedAdMediationTest, AnImpressionArrivesOnceOnItsChannelAndAWorkerOneAtTheNextFrame) {
    AdImpressionData data;
    data.adUnitId = "int";
    data.publisherRevenue = 0.0012;
    data.country = "US";

    // Without the third argument the impression takes the main-thread channel and is heard before
    // the call returns.
    sdk.Impression("int", data);
    EXPECT_EQ(heard.Take(), (Lines{"impression int"}));

    // The third argument selects the worker channel.
    sdk.Impression("rv", AdImpressionData{}, true);
    EXPECT_TRUE(heard.Take().empty());  // posted to the main-thread queue by the worker
    test.Step();
    EXPECT_EQ(heard.Take(), (Lines{"background impression rv"}));
    EXPECT_TRUE(heard.backgroundOnMainThread);
    // Further frames bring nothing more, so the report is neither repeated nor echoed on the other
    // channel.
    test.Step(3);
    EXPECT_TRUE(heard.Take().empty());

    ASSERT_EQ(heard.impressions.size(), 2u);
    EXPECT_EQ(heard.impressions[0], data);
    EXPECT_FALSE(heard.impressions[0].IsEmpty());
    EXPECT_TRUE(heard.impressions[1].IsEmpty());
}

// The inner scope destroys the SDK while its report still waits in the world's queue, which lives
// on. When the queue is drained, the report finds the SDK's alive token expired and does not touch
// the destroyed object.
TEST(ScriptedAdMediationLifetimeTest, AWorkerReportStillQueuedWhenTheSdkGoesIsDropped) {
    Testing::TestWorld test;
    int heard = 0;
    {
        ScriptedAdMediation sdk(test.GetWorld().MainThread());
        sdk.OnImpressionTrackedInBackground.Subscribe(
            [&](const std::string&, const AdImpressionData&) { ++heard; });
        sdk.Impression("int", AdImpressionData{}, true);
    }
    test.Step(2);
    EXPECT_EQ(heard, 0);
    EXPECT_TRUE(test.Errors().empty());
}

TEST(ScriptedSocialSdkTest, RecordsCallsAndFinishesInitialisingWhenTold) {
    ScriptedSocialSdk social;
    std::vector<std::string> order;
    social.Initialize([&] { order.push_back("first"); });
    // A null completion still counts as a pending initialisation; finishing it just runs nothing.
    social.Initialize(nullptr);
    social.Initialize([&] {
        order.push_back("second");
        social.Initialize([&] { order.push_back("later"); });  // waits for the next finish
    });
    EXPECT_FALSE(social.IsInitialized());
    EXPECT_EQ(social.PendingInitializations(), 3u);

    // The count is 3 although only two completions had code to run. The initialisation started by
    // the last of them is left for the next call, which therefore returns 1.
    EXPECT_EQ(social.FinishInitialization(), 3u);
    EXPECT_TRUE(social.IsInitialized());
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(social.FinishInitialization(), 1u);
    EXPECT_EQ(order.back(), "later");

    social.ActivateApp();
    social.LogAppEvent("loading_end", 2.5, {});
    social.LogAppEvent("level_attempts_3", std::nullopt, {{"level", "cups"}});
    // Three initialisations from the test body and one from inside a completion.
    EXPECT_EQ(social.CountOf(ScriptedSocialSdk::CallKind::Initialize), 4);
    EXPECT_EQ(social.CountOf(ScriptedSocialSdk::CallKind::ActivateApp), 1);
    const auto* last = social.LastOf(ScriptedSocialSdk::CallKind::LogAppEvent);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->eventName, "level_attempts_3");
    EXPECT_EQ(last->valueToSum, std::nullopt);
    EXPECT_EQ(last->parameters.at("level"), "cups");
    // The last entry but one is the "loading_end" event, whose value must survive the later event
    // that has none.
    EXPECT_EQ(social.Calls()[social.Calls().size() - 2].valueToSum, 2.5);
}

}  // namespace
}  // namespace Engine

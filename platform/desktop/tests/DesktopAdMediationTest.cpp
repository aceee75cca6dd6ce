// The desktop ad SDK played out on a fixed-step clock: seeded fills and latencies, full-screen ads
// closed by time or by the player, impressions, banner refreshes, failures and the SDK going away.
//
// Sections:
//   fixture                  an SDK with three ad units, loading and showing, a run of banner loads
//   fills and latencies      the same seed giving the same run; fill rates at their bounds
//   full-screen ads          interstitials closed by time or a click; rewards for videos watched to the end
//   impressions and banners  each impression once on its channel, its data; banner impressions and refreshes
//   failures and expiry      what cannot be served, offline loads, expiry unshown, show failures
//   teardown                 the SDK destroyed while an ad is under way

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform-doubles/ScriptedDeviceFacts.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ads/AdScreen.h"
#include "engine/testing/HeardAds.h"
#include "engine/testing/TestWorld.h"
#include "platform/desktop/DesktopAdMediation.h"

namespace Desktop {
namespace {

using Engine::AdFormat;
using Engine::BannerPosition;
using Lines = std::vector<std::string>;

// ---- fixture ----

// Frames of a quarter second keep the time sums exact.
constexpr double kFrame = 0.25;

// Fixture that holds a world, the SDK under test and a recorder of its callbacks. A test calls
// Make, asks the SDK for something, steps the world and compares what the recorder heard as lines
// of text. Take returns the lines gathered since the last Take, so a line nobody took turns up in
// the next comparison.
class DesktopAdMediationTest : public ::testing::Test {
protected:
    // One Step() moves the clock by 0.25 s, so Step(4) is one second. The frame counts in the
    // tests are worked out from this.
    DesktopAdMediationTest() : test(kFrame) {}

    // Always fills after 1 s; full-screen ads play 5 s.
    static AdSettings Sure() {
        AdSettings settings;
        settings.fillRate = 1.0;
        // With both bounds equal the latency has no spread: a load answers in the 4th frame, 1.0 /
        // 0.25.
        settings.loadLatencyMin = settings.loadLatencyMax = 1.0;
        settings.adLength = 5.0;
        return settings;
    }

    // An SDK with plug-ins for "ban", "int" and "rv", initialised unless told otherwise.
    DesktopAdMediation& Make(AdSettings settings, bool initialise = true) {
        // The recorder is built on the old SDK, so it goes before the assignment below destroys
        // that SDK. This order is what lets one test call Make several times.
        heard.reset();
        sdk = std::make_unique<DesktopAdMediation>(test.GetWorld(), std::move(settings), "US");
        heard = std::make_unique<Engine::Testing::HeardAds>(*sdk);
        sdk->LoadPlugins(AdFormat::Banner, {"ban"});
        sdk->LoadPlugins(AdFormat::Interstitial, {"int"});
        sdk->LoadPlugins(AdFormat::RewardedVideo, {"rv"});
        if (initialise) {
            // Initialising finishes in a later frame, not inside the call, hence the check on both
            // sides of the step. Taking the "initialised" line here leaves the tests an empty
            // record to start from.
            sdk->Initialize();
            EXPECT_FALSE(sdk->IsInitialized());
            test.Step();
            EXPECT_TRUE(sdk->IsInitialized());
            EXPECT_EQ(heard->Take(), (Lines{"initialised"}));
        }
        return *sdk;
    }

    // Loads the full-screen ad of the format and shows it; stops at the frame that reports it shown.
    void LoadAndShow(AdFormat format) {
        // The ids match the plug-ins that Make loads, and the names match the words the recorder
        // puts before an event.
        const std::string id = format == AdFormat::Interstitial ? "int" : "rv";
        const std::string name = format == AdFormat::Interstitial ? "interstitial" : "video";
        if (format == AdFormat::Interstitial) {
            sdk->RequestInterstitial(id, {});
        } else {
            sdk->RequestRewardedVideo(id, {});
        }
        // Four frames are the 1 s latency of Sure(), so this helper suits settings that keep that
        // latency and a fill rate of 1.0.
        test.Step(4);
        ASSERT_EQ(heard->Take(), (Lines{name + " loaded " + id}));
        if (format == AdFormat::Interstitial) {
            sdk->ShowInterstitial(id);
        } else {
            sdk->ShowRewardedVideo(id, "");
        }
        test.Step();
        const Lines shown = heard->Take();
        // Only the first line is compared, because the impression may follow in the same frame;
        // this Take drops it from the lines. A failed ASSERT leaves this helper but not the test
        // that called it.
        ASSERT_FALSE(shown.empty());
        ASSERT_EQ(shown[0], name + " shown " + id);
    }

    // Banner loads one after another: each one's outcome with the frames it took to answer.
    Lines BannerOutcomes(AdSettings settings, int loads) {
        // A new SDK for each run starts its random sequence again from the seed, which makes two
        // runs comparable.
        Make(std::move(settings));
        Lines outcomes;
        for (int i = 0; i < loads; ++i) {
            sdk->RequestBanner("ban", BannerPosition::BottomCenter, {320, 50}, {});
            int frames = 0;
            Lines answered;
            // Take comes before the first step, so an answer given inside the call would count as
            // 0 frames. After 100 frames (25 s) without an answer the loop gives up and the
            // outcome reads "100 nothing".
            while ((answered = heard->Take()).empty() && frames < 100) {
                test.Step();
                ++frames;
            }
            // A load that fills after 1 s gives "4 banner loaded ban 50". The number stands first
            // so that std::stoi can read it back.
            outcomes.push_back(std::to_string(frames) + " " + (answered.empty() ? "nothing" : answered[0]));
        }
        return outcomes;
    }

    // Needs a living SDK: call it after Make and not once the SDK is reset.
    Engine::AdScreen& Screen() { return *sdk->Screen(); }

    // Members are destroyed in reverse order: the recorder first, then the SDK it listens to, then
    // the world the SDK runs in. Keep this order of declaration.
    Engine::Testing::TestWorld test;
    std::unique_ptr<DesktopAdMediation> sdk;
    std::unique_ptr<Engine::Testing::HeardAds> heard;
};

// ---- fills and latencies ----

TEST_F(DesktopAdMediationTest, FillsAndLatenciesFollowTheSeed) {
    AdSettings settings;
    settings.fillRate = 0.5;
    settings.loadLatencyMin = 0.5;
    settings.loadLatencyMax = 2.0;
    settings.seed = 7;
    // Settings are passed by copy, so the second run gets the same values and only the seed
    // differs in the third. With 24 loads, each with its own latency and fill, two seeds are very
    // unlikely to agree on the whole list.
    const Lines first = BannerOutcomes(settings, 24);
    EXPECT_EQ(BannerOutcomes(settings, 24), first);
    settings.seed = 8;
    EXPECT_NE(BannerOutcomes(settings, 24), first);

    int filled = 0;
    for (const std::string& outcome : first) {
        // std::stoi stops at the first space, so "6 banner loaded ban 50" gives 6.
        const int frames = std::stoi(outcome);
        EXPECT_GE(frames, 2) << outcome;  // 0.5 s to 2 s in quarter-second frames
        EXPECT_LE(frames, 8) << outcome;
        if (outcome.find("banner loaded ban 50") != std::string::npos) {
            ++filled;
        } else {
            EXPECT_NE(outcome.find("banner failed ban: No ads found"), std::string::npos) << outcome;
        }
    }
    // At a rate of 0.5 about 12 of 24 loads should fill. The bounds accept 5 to 19, wide enough
    // for chance yet failing a rate that is ignored.
    EXPECT_GT(filled, 4);
    EXPECT_LT(filled, 20);
}

TEST_F(DesktopAdMediationTest, FillRatesAtTheirBoundsAlwaysOrNeverFill) {
    for (const double rate : {0.0, 1.0}) {
        AdSettings settings = Sure();
        settings.fillRate = rate;
        // Replaces the text reported for a load that finds no ad; the test above sees the default,
        // "No ads found".
        settings.failureTexts[Engine::AdErrorCode::NoFill] = "empty";
        const std::string expected = rate == 1.0 ? "4 banner loaded ban 50" : "4 banner failed ban: empty";
        // The parentheses build ten copies of the expected line. A failed load takes the same 4
        // frames as a filled one, so the latency applies to both.
        EXPECT_EQ(BannerOutcomes(settings, 10), Lines(10, expected)) << rate;
    }
}

// ---- full-screen ads ----

TEST_F(DesktopAdMediationTest, AHeadlessInterstitialClosesItselfAfterItsLength) {
    Make(Sure());
    sdk->RequestInterstitial("int", {});
    // Three frames are 0.75 s of the 1 s latency: nothing may be reported and nothing may be ready
    // yet.
    test.Step(3);
    EXPECT_TRUE(heard->Take().empty());
    EXPECT_FALSE(sdk->IsInterstitialReady("int"));
    test.Step();
    EXPECT_EQ(heard->Take(), (Lines{"interstitial loaded int"}));
    EXPECT_TRUE(sdk->IsInterstitialReady("int"));

    sdk->ShowInterstitial("int");
    // Showing uses up the loaded ad at once, although the report of it waits for the next frame.
    EXPECT_FALSE(sdk->IsInterstitialReady("int"));
    EXPECT_TRUE(heard->Take().empty());  // never inside the call
    test.Step();
    EXPECT_EQ(heard->Take(), (Lines{"interstitial shown int", "impression int"}));
    auto shown = Screen().FullScreenAdShown();
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->format, AdFormat::Interstitial);
    EXPECT_EQ(shown->adUnitId, "int");
    EXPECT_DOUBLE_EQ(shown->length, 5.0);
    // The frame that reports the ad shown already counts towards its length: 5.0 - 0.25 = 4.75.
    EXPECT_DOUBLE_EQ(shown->remaining, 4.75);
    EXPECT_FALSE(shown->closable);

    Screen().CloseFullScreenAd();  // not closable before its end
    // 18 frames are 4.5 s, which leaves 4.75 - 4.5 = 0.25 s. The ad still being there also shows
    // that the close request above was ignored rather than kept for later.
    test.Step(18);
    EXPECT_TRUE(heard->Take().empty());
    EXPECT_DOUBLE_EQ(Screen().FullScreenAdShown()->remaining, 0.25);
    test.Step();
    EXPECT_EQ(heard->Take(), (Lines{"interstitial dismissed int"}));
    EXPECT_FALSE(Screen().FullScreenAdShown().has_value());
    EXPECT_TRUE(test.Errors().empty());
}

TEST_F(DesktopAdMediationTest, ADrawnInterstitialWaitsForTheCloseClick) {
    Make(Sure());
    // Once something draws the ad, running out of time no longer closes it; it becomes closable
    // and stays until CloseFullScreenAd.
    Screen().SetDrawnByBackEnd(true);
    LoadAndShow(AdFormat::Interstitial);
    Screen().ClickFullScreenAd();
    // 30 frames are 7.5 s, well past the 5 s length. The click is the one event in that time, and
    // the remaining time stops at zero instead of going negative.
    test.Step(30);
    EXPECT_EQ(heard->Take(), (Lines{"interstitial clicked int"}));
    const auto shown = Screen().FullScreenAdShown();
    ASSERT_TRUE(shown.has_value());
    EXPECT_TRUE(shown->closable);
    EXPECT_DOUBLE_EQ(shown->remaining, 0.0);

    Screen().CloseFullScreenAd();
    // Closing takes the ad off the screen at once, while the dismissed event comes with the next
    // frame.
    EXPECT_FALSE(Screen().FullScreenAdShown().has_value());
    test.Step();
    EXPECT_EQ(heard->Take(), (Lines{"interstitial dismissed int"}));
}

TEST_F(DesktopAdMediationTest, ARewardedVideoWatchedToItsEndGrantsItsRewardAndOneClosedEarlyDoesNot) {
    AdSettings settings = Sure();
    settings.rewardLabel = "gems";
    settings.rewardAmount = 3.0f;
    Make(settings);

    LoadAndShow(AdFormat::RewardedVideo);
    // LoadAndShow has played 0.25 s and these frames add 4.5 s, so the video ends in the frame
    // after them. The reward has to be reported before the closing.
    test.Step(18);
    EXPECT_TRUE(heard->Take().empty());
    test.Step();
    EXPECT_EQ(heard->Take(), (Lines{"video reward rv gems 3", "video closed rv"}));

    LoadAndShow(AdFormat::RewardedVideo);
    // Two more seconds leave 2.75 s to play, so the video is closed before its reward is earned.
    test.Step(8);
    const auto shown = Screen().FullScreenAdShown();
    ASSERT_TRUE(shown.has_value());
    EXPECT_TRUE(shown->closable);  // a video may be closed at any time
    EXPECT_FALSE(shown->rewarded);
    Screen().CloseFullScreenAd();
    // Runs past the moment the video would have ended, to prove that no late reward follows the
    // closing.
    test.Step(30);
    EXPECT_EQ(heard->Take(), (Lines{"video closed rv"}));

    Screen().SetDrawnByBackEnd(true);
    LoadAndShow(AdFormat::RewardedVideo);
    // With the ad drawn, the reward comes at the end of the video while it is still on screen.
    // Closing it afterwards reports the closing alone and does not grant the reward again.
    test.Step(30);
    EXPECT_EQ(heard->Take(), (Lines{"video reward rv gems 3"}));
    EXPECT_TRUE(Screen().FullScreenAdShown()->rewarded);
    Screen().CloseFullScreenAd();
    test.Step();
    EXPECT_EQ(heard->Take(), (Lines{"video closed rv"}));
}

// ---- impressions and banners ----

TEST_F(DesktopAdMediationTest, EachImpressionComesOnceOnTheChosenChannel) {
    for (const auto channel :
         {Engine::ImpressionChannel::MainThread, Engine::ImpressionChannel::WorkerThread}) {
        AdSettings settings = Sure();
        settings.impressionChannel = channel;
        // Each round gets a new SDK and recorder, so the impression count at the end of the loop
        // starts from zero on both channels.
        Make(settings);
        sdk->RequestInterstitial("int", {});
        test.Step(4);
        heard->Take();
        sdk->ShowInterstitial("int");
        test.Step();
        if (channel == Engine::ImpressionChannel::MainThread) {
            EXPECT_EQ(heard->Take(), (Lines{"interstitial shown int", "impression int"}));
        } else {
            EXPECT_EQ(heard->Take(), (Lines{"interstitial shown int"}));
            test.Step();  // through the main-thread queue at the start of the next frame
            EXPECT_EQ(heard->Take(), (Lines{"background impression int"}));
            EXPECT_TRUE(heard->backgroundOnMainThread);
        }
        // The ad has at most 19 frames left, so 30 cover its end. A second impression in that time
        // would show up in the lines or in the count.
        test.Step(30);
        EXPECT_EQ(heard->Take(), (Lines{"interstitial dismissed int"}));
        EXPECT_EQ(heard->impressions.size(), 1u);
    }
}

TEST_F(DesktopAdMediationTest, ImpressionDataComesFromTheSettings) {
    AdSettings settings = Sure();
    settings.revenue[AdFormat::RewardedVideo] = 0.0125;
    settings.network = "stand-in";
    settings.currency = "EUR";
    settings.precision = "exact";
    Make(settings);
    LoadAndShow(AdFormat::RewardedVideo);
    // Take clears the lines but not this list, so the impression that LoadAndShow dropped from the
    // lines can still be examined. The ASSERT guards the index below.
    ASSERT_EQ(heard->impressions.size(), 1u);
    const Engine::AdImpressionData& data = heard->impressions[0];
    EXPECT_EQ(data.adUnitId, "rv");
    EXPECT_EQ(data.adUnitFormat, "Rewarded Video");
    EXPECT_EQ(data.publisherRevenue, 0.0125);
    EXPECT_EQ(data.currency, "EUR");
    EXPECT_EQ(data.country, "US");
    EXPECT_EQ(data.precision, "exact");
    EXPECT_EQ(data.networkName, "stand-in");
    EXPECT_EQ(data.adGroupPriority, 1);
    EXPECT_EQ(data.appVersion, test.GetWorld().Identity().version);
    ASSERT_TRUE(data.jsonRepresentation.has_value());
    // Looks for the revenue as a bare JSON number; written as a quoted string it would not match.
    EXPECT_NE(data.jsonRepresentation->find(R"("publisherRevenue":0.0125)"), std::string::npos);
}

TEST_F(DesktopAdMediationTest, AShownBannerMakesOneImpressionPerAdAndRefreshesWhileShown) {
    AdSettings settings = Sure();
    settings.bannerRefresh = 10.0;
    Make(settings);
    sdk->RequestBanner("ban", BannerPosition::TopCenter, {320, 50}, {});
    test.Step(4);
    EXPECT_EQ(heard->Take(), (Lines{"banner loaded ban 50"}));
    EXPECT_FALSE(Screen().BannerShown().has_value());
    // 60 frames are 15 s, longer than the 10 s refresh interval, so a refresh falls due while the
    // banner is hidden.
    test.Step(60);  // hidden: no impression, no refresh
    EXPECT_TRUE(heard->Take().empty());

    sdk->ShowBanner("ban");
    test.Step();
    // The impression belongs to the banner being seen, not to its load, and so comes one frame
    // after ShowBanner.
    EXPECT_EQ(heard->Take(), (Lines{"impression ban"}));
    const auto banner = Screen().BannerShown();
    ASSERT_TRUE(banner.has_value());
    EXPECT_EQ(banner->position, BannerPosition::TopCenter);
    Screen().ClickBanner();
    test.Step();
    EXPECT_EQ(heard->Take(), (Lines{"banner clicked ban"}));

    // The refresh was due while hidden: it loads at once and takes its latency; the next one
    // starts 10 s after that load.
    test.Step(3);
    EXPECT_EQ(heard->Take(), (Lines{"banner loaded ban 50", "impression ban"}));
    // The 10 s wait takes 40 frames and the 1 s load 4, so the next answer is due in the 44th
    // frame: 43 silent ones here and one below.
    test.Step(43);
    EXPECT_TRUE(heard->Take().empty());
    test.Step();
    EXPECT_EQ(heard->Take(), (Lines{"banner loaded ban 50", "impression ban"}));

    sdk->SetBannerAutorefresh("ban", false);
    // 30 s would have room for two more refreshes if autorefresh were still on.
    test.Step(120);
    EXPECT_TRUE(heard->Take().empty());
    sdk->HideBanner("ban");
    EXPECT_FALSE(Screen().BannerShown().has_value());
}

// ---- failures and expiry ----

TEST_F(DesktopAdMediationTest, RequestsAndShowsThatCannotBeServedFailAtTheNextFrame) {
    // Not initialised on purpose: both calls must still be answered with a failure, in the order
    // they were made.
    Make(Sure(), false);
    sdk->RequestInterstitial("int", {});
    sdk->ShowRewardedVideo("rv", "");
    test.Step();
    EXPECT_EQ(heard->Take(), (Lines{"interstitial failed int: The SDK is not initialised yet",
                                    "video failed to play rv: The SDK is not initialised yet"}));

    Make(Sure());
    sdk->RequestRewardedVideo("unknown", {});
    // Plug-ins are looked up by format as well as by id, so an id loaded for interstitials is
    // unknown to banners.
    sdk->RequestBanner("int", BannerPosition::BottomCenter, {}, {});  // an interstitial unit
    // A failed interstitial show is reported by the same event as a failed load, whereas a
    // rewarded video has its own "failed to play" event.
    sdk->ShowInterstitial("int");
    sdk->ShowRewardedVideo("rv", "");
    test.Step();
    EXPECT_EQ(heard->Take(),
              (Lines{"video failed unknown: no Rewarded Video plug-in is loaded for the ad unit",
                     "banner failed int: no Banner plug-in is loaded for the ad unit",
                     "interstitial failed int: No ad is ready to show",
                     "video failed to play rv: No ad is ready to show"}));

    LoadAndShow(AdFormat::Interstitial);
    heard->Take();
    // Loading is allowed while another ad plays. The load and the show take 5 frames, 1.25 s, so
    // the interstitial with 4.75 s left is still on screen when the video is refused.
    sdk->RequestRewardedVideo("rv", {});
    test.Step(4);
    EXPECT_EQ(heard->Take(), (Lines{"video loaded rv"}));
    sdk->ShowRewardedVideo("rv", "");
    test.Step();
    EXPECT_EQ(heard->Take(), (Lines{"video failed to play rv: another full-screen ad is on screen"}));
}

TEST_F(DesktopAdMediationTest, AnOfflineDeviceFailsEveryLoadWithANetworkError) {
    auto facts = std::make_unique<Engine::ScriptedDeviceFacts>();
    // Set before the facts are moved into the platform, since the pointer is null afterwards. The
    // fill rate of 1.0 in Sure() would otherwise fill this load.
    facts->reachability = Engine::NetworkReachability::NotReachable;
    Engine::Platform::Of(test.GetWorld()).SetFacts(std::move(facts));
    Make(Sure());
    sdk->RequestInterstitial("int", {});
    test.Step(4);
    EXPECT_EQ(heard->Take(), (Lines{"interstitial failed int: No connection (desktop stand-in)"}));
}

TEST_F(DesktopAdMediationTest, ALoadedAdExpiresUnshownAndARequestWhileLoadedAnswersAtOnce) {
    AdSettings settings = Sure();
    settings.expiry = 3.0;
    Make(settings);
    sdk->RequestRewardedVideo("rv", {});
    sdk->RequestRewardedVideo("rv", {});  // answered by the load under way
    test.Step(4);
    EXPECT_EQ(heard->Take(), (Lines{"video loaded rv"}));
    // With an ad already loaded the request is answered in the next frame, without the 1 s
    // latency.
    sdk->RequestRewardedVideo("rv", {});
    test.Step();
    EXPECT_EQ(heard->Take(), (Lines{"video loaded rv"}));
    // Now 11 frames, 2.75 s, have passed since the ad loaded, still inside the 3 s expiry. The two
    // frames below cover the 3 s mark, which falls on the 12th.
    test.Step(10);
    EXPECT_TRUE(heard->Take().empty());
    test.Step(2);  // 3 s after it loaded
    EXPECT_EQ(heard->Take(), (Lines{"video expired rv"}));
    EXPECT_FALSE(sdk->IsRewardedVideoReady("rv"));
}

TEST_F(DesktopAdMediationTest, ShowFailuresFollowTheirRate) {
    AdSettings settings = Sure();
    settings.showFailureRate = 1.0;
    Make(settings);
    sdk->RequestInterstitial("int", {});
    test.Step(4);
    heard->Take();
    sdk->ShowInterstitial("int");
    test.Step();
    EXPECT_EQ(heard->Take(), (Lines{"interstitial failed int: The ad could not be played"}));
    // A show that fails uses the ad up all the same, so a new request is needed before the next
    // try.
    EXPECT_FALSE(sdk->IsInterstitialReady("int"));
    EXPECT_FALSE(Screen().FullScreenAdShown().has_value());
}

// ---- teardown ----

TEST_F(DesktopAdMediationTest, TheSdkGoingWhileAnAdIsUnderWayLeavesNothingBehind) {
    Make(Sure());
    sdk->RequestInterstitial("int", {});
    // The SDK is destroyed from inside its own event, so it is gone by the time control returns to
    // the code that raised the event.
    sdk->OnInterstitialLoaded.Subscribe([this](const std::string&) { sdk.reset(); });
    test.Step(4);
    EXPECT_EQ(sdk, nullptr);
    // Gives anything the SDK may have left with the world ten frames to run and report an error.
    test.Step(10);
    EXPECT_TRUE(test.Errors().empty());
}

}  // namespace
}  // namespace Desktop

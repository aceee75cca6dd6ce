// Tests of the ad orchestrator on the scripted ad SDK, frame by frame in game time.
//
// Sections:
//   the rig                screens and a loading overlay that note their calls; one world per rig
//   timings and schedules  the frequency record, first requests, retries, reloads across a pause
//   banner                 the game's wish, the pause and the ads switch; autorefresh
//   interstitial           shows refused, the close a frame later, failure while showing, expiry
//   rewarded video         the outcome and its grace period, refused shows, readiness callbacks
//   tracking               the analytics events of the ad life cycle
//   scene data             the ad units and channel from a scene document; methods called by name

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/reflection/Value.h"
#include "engine/platform-doubles/ScriptedAdMediation.h"
#include "engine/platform/ads/AdImpressionData.h"
#include "engine/scene/AssetStore.h"
#include "engine/scene/SceneCatalog.h"
#include "engine/testing/TestWorld.h"
#include "game/ads/AdMediation.h"
#include "game/level-flow/channels/BoolEvent.h"
#include "game/level-flow/channels/ChannelListener.h"
#include "game/sdk/tracking/TrackingManager.h"
#include "game/testing/ScriptedAds.h"

// Readable failure messages.
void PrintTo(const AdsFrequencyDef& def, std::ostream* out) {
    *out << def.ToJson().dump();
}

namespace Kavora {
namespace {

using Engine::AdErrorCode;
using Engine::ScriptedAdMediation;
using Kind = ScriptedAdMediation::CallKind;
using Journal = std::vector<std::string>;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

constexpr double kFrame = 0.25;  // exact in binary, so waits end on whole seconds
const std::string kBanner = "ban-1";
const std::string kInterstitial = "int-1";
const std::string kVideo = "rv-1";

// ---- the rig ----

// A screen of a level scene: it notes what the orchestrator calls back.
class ScreenProbe : public Engine::Component {
public:
    // Has to be set before a callback arrives, because Note dereferences it unchecked;
    // AdRig::Screen does so. Several screens can share one journal, and the name in front of each
    // entry tells them apart.
    Journal* journal = nullptr;
    std::string name = "screen";

    void OnStatusChanged() { Note("status"); }
    void OnLoaded() { Note("loaded"); }
    void OnClosed() { Note("closed"); }
    void OnOutcome(bool success) { Note(success ? "outcome true" : "outcome false"); }
    void Note(const std::string& what) const { journal->push_back(name + " " + what); }
};

// Keeps each value raised on the loading channel in order, so a test can tell "shown once, then
// hidden" (true, false) from a repeated or missing call.
class LoadingProbe : public ChannelListener<bool> {
public:
    std::vector<bool> heard;
    void OnEventRaised(const bool& loading) override { heard.push_back(loading); }
};

// Starts from the constructor defaults and changes just what `edit` touches. Each call returns a
// record of its own, which matters because SetAdsFrequency corrects the record it is given in
// place: rows sharing one record would affect each other.
std::shared_ptr<AdsFrequencyDef> Frequency(std::function<void(AdsFrequencyDef&)> edit) {
    auto def = std::make_shared<AdsFrequencyDef>();
    edit(*def);
    return def;
}

// A world of quarter-second frames with the scripted ad SDK, a tracking service that queues (no
// backend id, so nothing is sent) and the orchestrator with two ad units per format. One exists
// at a time (one world at a time); table rows make one each.
class AdRig {
public:
    // Without the orchestrator, a test places its own (from a scene document).
    explicit AdRig(bool placeOrchestrator = true) : test(kFrame) {
        sdk = &GameTesting::InstallScriptedAds(World());
        tracking = SDK::TrackingManager::Instance();
        if (!placeOrchestrator) {
            // `mediation` stays null on this path and no LoadingProbe is listening, so Start and
            // LoadingHeard must not be used on such a rig.
            return;
        }
        mediation = &World().CreateObject("AdMediation").AddComponent<AdMediation>();
        // The second unit of each list is there to show that element 0 is the one used: the tests
        // count requests and shows for the first id, and an event that arrives with an empty id is
        // taken as belonging to it.
        mediation->androidBannerAdUnit = {kBanner, "ban-2"};
        mediation->androidInterstitialAdUnit = {kInterstitial, "int-2"};
        mediation->androidRVAdUnit = {kVideo, "rv-2"};
        mediation->LoadingEvent = loading;
        loading->RegisterListener(World().CreateObject("Overlay").AddComponent<LoadingProbe>());
    }

    AdRig(const AdRig&) = delete;
    AdRig& operator=(const AdRig&) = delete;

    Engine::World& World() { return test.GetWorld(); }
    double Now() { return World().GetTime().GameTime(); }

    void Start(std::shared_ptr<AdsFrequencyDef> def = nullptr) {
        // The record goes in before Initialize, since the delays of the first requests are read
        // from it. A null `def` leaves the orchestrator's own record in force, that is, the
        // constructor defaults.
        mediation->SetAdsFrequency(std::move(def));
        mediation->Initialize();
    }

    ScreenProbe& Screen(const std::string& name = "screen") {
        auto& screen = World().CreateObject(name).AddComponent<ScreenProbe>();
        screen.journal = &journal;
        screen.name = name;
        return screen;
    }

    std::vector<bool> LoadingHeard() { return World().FindComponent<LoadingProbe>()->heard; }

    // Runs frames until `seconds` of game time have passed; each new request of the kind (those
    // made before the first frame too) is noted with its game time and answered by `answer`.
    std::vector<double> Requests(Kind kind, double seconds, const std::function<void()>& answer = {}) {
        std::vector<double> times;
        // Counting starts at 0 and not at the present number of calls. Requests recorded before
        // this function was called therefore come first in the result, stamped with the time of
        // the call and not with their own; a test that wants just the later ones calls ClearCalls
        // first.
        int seen = 0;
        const double end = Now() + seconds;
        for (;;) {
            // The count is read again after each answer, so a request that the answer itself sets
            // off in the same frame is noted too.
            while (sdk->CountOf(kind) > seen) {
                ++seen;
                times.push_back(Now());
                if (answer) {
                    answer();
                }
            }
            // Tested after the counting and before the next step, so a request made in the very
            // frame that reaches `end` still counts. The retry table depends on this: its last
            // expected request falls exactly there.
            if (Now() >= end) {
                return times;
            }
            test.Step();
        }
    }

    // Runs frames until the journal grows; the game time then.
    double UntilJournalGrows(double limit = 10.0) {
        // Growth is measured against the size at the call, so earlier entries need not be cleared.
        // If nothing arrives, the loop ends at the limit and returns that time, which then fails
        // the caller's comparison.
        const std::size_t before = journal.size();
        const double end = Now() + limit;
        while (journal.size() == before && Now() < end) {
            test.Step();
        }
        return Now();
    }

    // The queued analytics events as "name|value|level", "-" for none.
    std::vector<std::string> Events() {
        std::vector<std::string> events;
        for (const SDK::TrackingEvent& event : tracking->Queue()) {
            // An absent field prints as "-" and one that is present but empty as nothing, so the
            // two stay distinct: "video_reward_availability||-" has an empty value and no level.
            events.push_back(event.eventName.value_or("-") + "|" + event.value.value_or("-") + "|" +
                             event.level.value_or("-"));
        }
        return events;
    }

    // The differences between neighbours: {0, 10, 20} gives {10, 10}. No times, or a single one,
    // give an empty list.
    static std::vector<double> Gaps(const std::vector<double>& times) {
        std::vector<double> gaps;
        for (std::size_t i = 1; i < times.size(); ++i) {
            gaps.push_back(times[i] - times[i - 1]);
        }
        return gaps;
    }

    // Declared first, so the world is built before the constructor body uses it and is destroyed
    // after the members below.
    Engine::Testing::TestWorld test;
    ScriptedAdMediation* sdk = nullptr;
    SDK::TrackingManager* tracking = nullptr;
    AdMediation* mediation = nullptr;
    std::shared_ptr<BoolEvent> loading = std::make_shared<BoolEvent>();
    Journal journal;
};

// Gives the tests the rig's members by their bare names. Table tests use plain TEST with one rig
// per row, because the fixture's world would otherwise exist beside that of the row.
class AdMediationTest : public ::testing::Test, protected AdRig {};

// ---- timings and schedules ----

TEST_F(AdMediationTest, SetAdsFrequencySharesTheRecordAndReplacesZeroRetrySettings) {
    auto def = Frequency([](AdsFrequencyDef& d) { d = AdsFrequencyDef{0, 0, 0, 0, 0, 0, 0, 0}; });
    mediation->SetAdsFrequency(def);
    // Compares addresses: the orchestrator has to use the caller's own record, not a copy of it.
    EXPECT_EQ(&mediation->AdsFrequency(), def.get());
    // The caller's record is corrected in place. The first four zeros are valid waits meaning "at
    // once" and stay; the last four would mean retrying without a pause or a limit, and become 10,
    // 300, 3 and 5.
    EXPECT_EQ(*def, (AdsFrequencyDef{0, 0, 0, 0, 10, 300, 3, 5}));
    def->Interstitial = 45;  // whoever holds the record sees the same timings
    // A null record is ignored, so the 45 written through the shared record is still in force.
    mediation->SetAdsFrequency(nullptr);
    EXPECT_EQ(mediation->AdsFrequency().Interstitial, 45);
}

// Each row hands over a record and compares both what is left in it and the errors logged;
// afterwards a run with repeated failures checks that using the settings does not log them again.
TEST(AdMediationSchedules, TimingsOutOfRangeAreBroughtInAndSaidOnce) {
    const struct {
        const char* name;
        // The values are positional: DelayLoadBanner, DelayLoadRV, DelayLoadInt, Interstitial,
        // RetryTime, WaitingTime, NumOfRetry, RetryTimeRV. The row with -1, -2, -3, -4 uses
        // distinct numbers so that its messages also prove this order.
        AdsFrequencyDef received;
        AdsFrequencyDef kept;
        // A 0 in RetryTime, WaitingTime or NumOfRetry reads as "not set" and is replaced silently,
        // whereas a RetryTimeRV of 0 is logged. That is why the zero row gives the last field 1
        // and a row of its own covers the 0.
        std::vector<std::string> logged;
    } cases[] = {
        {"in range", {1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8}, {}},
        {"zero: at once, or not set", {0, 0, 0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 10, 300, 3, 1}, {}},
        {"negative waits: at once",
         {-1, -2, -3, -4, 10, 10, 3, 5},
         {0, 0, 0, 0, 10, 10, 3, 5},
         {"[AdMediation]DelayLoadBanner -1 is out of range; 0 is used",
          "[AdMediation]DelayLoadRV -2 is out of range; 0 is used",
          "[AdMediation]DelayLoadInt -3 is out of range; 0 is used",
          "[AdMediation]Interstitial -4 is out of range; 0 is used"}},
        {"negative retry settings: not set",
         {0, 0, 30, 90, -10, -1, -3, -5},
         {0, 0, 30, 90, 10, 300, 3, 5},
         {"[AdMediation]RetryTime -10 is out of range; 10 is used",
          "[AdMediation]WaitingTime -1 is out of range; 300 is used",
          "[AdMediation]NumOfRetry -3 is out of range; 3 is used",
          "[AdMediation]RetryTimeRV -5 is out of range; 5 is used"}},
        {"a rewarded retry of 0",
         {0, 0, 30, 90, 10, 10, 3, 0},
         {0, 0, 30, 90, 10, 10, 3, 5},
         {"[AdMediation]RetryTimeRV 0 is out of range; 5 is used"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdRig rig;
        auto def = std::make_shared<AdsFrequencyDef>(c.received);
        rig.mediation->SetAdsFrequency(def);
        EXPECT_EQ(*def, c.kept);
        EXPECT_EQ(rig.test.Errors(), c.logged);
        // Said when the record arrives, not at every use.
        rig.Start(def);
        // Failing each video request makes the orchestrator use its retry settings again and again
        // for 30 s. Start has also handed over the same record a second time, by now corrected, so
        // this must add no message either.
        rig.Requests(Kind::RequestRewardedVideo, 30,
                     [&] { rig.sdk->LoadFailed(kVideo, AdErrorCode::NoFill); });
        const auto errors = rig.test.Errors();
        // Counts just the "out of range" lines, so whatever else the failed loads log does not
        // disturb the comparison.
        EXPECT_EQ(std::count_if(
                      errors.begin(), errors.end(),
                      [](const std::string& line) { return line.find("out of range") != std::string::npos; }),
                  static_cast<std::ptrdiff_t>(c.logged.size()));
    }
}

// No request is answered here, so what is measured is the set-up delay alone, without retries or
// reloads. The expected times are game seconds counted from Start.
TEST(AdMediationSchedules, FirstRequestsFollowTheSetUpDelays) {
    const struct {
        const char* name;
        std::shared_ptr<AdsFrequencyDef> def;
        double banner, interstitial, video;
    } cases[] = {
        {"no record: the defaults", nullptr, 0, 30, 0},
        {"delays given, interstitial at once",
         Frequency([](AdsFrequencyDef& d) { d.DelayLoadBanner = 5, d.DelayLoadRV = 7, d.DelayLoadInt = 0; }),
         5, 0, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdRig rig;
        rig.Start(c.def);
        // Empty until the first request is seen. A format that is not requested within the 50 s
        // stays empty and so compares unequal to the expected number.
        std::optional<double> banner, interstitial, video;
        const auto note = [&](std::optional<double>& first, Kind kind) {
            if (!first && rig.sdk->CountOf(kind) > 0) {
                first = rig.Now();
            }
        };
        // Looks before it steps, so a request made inside Initialize is noted at 0. The 50 s leave
        // room for the default interstitial delay of 30.
        while (rig.Now() < 50) {
            note(banner, Kind::RequestBanner);
            note(interstitial, Kind::RequestInterstitial);
            note(video, Kind::RequestRewardedVideo);
            rig.test.Step();
        }
        EXPECT_EQ(banner, c.banner);
        EXPECT_EQ(interstitial, c.interstitial);
        EXPECT_EQ(video, c.video);
        EXPECT_EQ(rig.sdk->CountOf(Kind::RequestBanner, kBanner), 1);
        const auto* request = rig.sdk->LastOf(Kind::RequestBanner);
        EXPECT_EQ(request->maxSize, (Engine::AdSize{320, 50}));
        EXPECT_EQ(request->position, Engine::BannerPosition::BottomCenter);
        EXPECT_EQ(request->keywords, Engine::AdKeywords{});
        EXPECT_EQ(rig.sdk->LastOf(Kind::RequestRewardedVideo)->options, Engine::RewardedVideoOptions{});
    }
}

// Each request is failed in the frame in which it appears, so the gap between two requests equals
// the wait the orchestrator chose after that failure.
TEST(AdMediationSchedules, FailedLoadsAreRetriedOnTheirSchedules) {
    // A WaitingTime of 0 is replaced by 300, which makes the long wait stand out; under the
    // constructor defaults it is as long as the ordinary retry, so those rows show nothing but
    // tens. DelayLoadInt of 0 spares the interstitial rows the initial 30 s.
    const auto waitingFromZero = [](AdsFrequencyDef& d) { d.WaitingTime = 0, d.DelayLoadInt = 0; };
    const struct {
        const char* name;
        Kind request;
        std::string adUnit;
        std::shared_ptr<AdsFrequencyDef> def;
        // The two formats count their retries differently. For the banner the third failure brings
        // the long wait: requests at 0, 10, 20, then 320. For the interstitial it is the fourth:
        // requests at 0, 10, 20, 30, then 330. Rewarded video keeps its fixed interval however
        // often it fails.
        std::vector<double> gaps;
    } cases[] = {
        {"banner, constructor defaults", Kind::RequestBanner, kBanner, nullptr, {10, 10, 10, 10, 10, 10}},
        {"banner, WaitingTime 0 (300)",
         Kind::RequestBanner,
         kBanner,
         Frequency(waitingFromZero),
         {10, 10, 300, 10, 10, 300}},
        {"interstitial, constructor defaults",
         Kind::RequestInterstitial,
         kInterstitial,
         Frequency([](AdsFrequencyDef& d) { d.DelayLoadInt = 0; }),
         {10, 10, 10, 10, 10, 10}},
        {"interstitial, WaitingTime 0 (300)",
         Kind::RequestInterstitial,
         kInterstitial,
         Frequency(waitingFromZero),
         {10, 10, 10, 300, 10, 10, 10, 300}},
        {"rewarded video, no limit", Kind::RequestRewardedVideo, kVideo, nullptr, {5, 5, 5, 5, 5, 5}},
        // Settings out of range never retry every frame.
        {"rewarded video, RetryTimeRV 0 (5)",
         Kind::RequestRewardedVideo,
         kVideo,
         Frequency([](AdsFrequencyDef& d) { d.RetryTimeRV = 0; }),
         {5, 5, 5}},
        {"banner, negative RetryTime (10)",
         Kind::RequestBanner,
         kBanner,
         Frequency([](AdsFrequencyDef& d) { d.RetryTime = -1, d.WaitingTime = -1; }),
         {10, 10, 300, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdRig fresh;
        fresh.Start(c.def);
        // The run lasts exactly as long as the expected gaps together, so the request closing the
        // last gap falls on the final frame. For {10, 10, 300, 10, 10, 300} that is 640 s with
        // requests at 0, 10, 20, 320, 330, 340 and 640: seven times, six gaps. An extra request in
        // between would make the list too long and fail the row.
        double total = 0;
        for (const double gap : c.gaps) {
            total += gap;
        }
        const auto times =
            fresh.Requests(c.request, total, [&] { fresh.sdk->LoadFailed(c.adUnit, AdErrorCode::NoFill); });
        EXPECT_THAT(AdRig::Gaps(times), ElementsAreArray(c.gaps));
    }
}

TEST(AdMediationSchedules, APauseDelaysAReloadOnlyWhenItOutlastsTheWait) {
    // The video fails at 0 and is retried 5 s later (RetryTimeRV).
    const struct {
        const char* name;
        // Both are set or neither is: the loop reads `resumeAt` whenever `pauseAt` has a value.
        std::optional<double> pauseAt, resumeAt;
        // Game time at which the second request is due. Paused from 2 to 8, the wait that would
        // end at 5 gives 8 + 0.25 + 3 = 11.25; resumed at 5.5, it gives 8.75. Game time keeps
        // running during the pause, which is why a pause that is over before 5 changes nothing.
        double request;
    } cases[] = {
        {"no pause", std::nullopt, std::nullopt, 5},
        {"pause within the wait", 1, 3, 5},
        // Still paused at 5: the wait goes on until the first frame after resuming, then 3 s more.
        {"paused as the wait ends", 2, 8, 8 + kFrame + 3},
        {"resumed just after the wait", 4, 5.5, 5.5 + kFrame + 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdRig fresh;
        fresh.Start();
        fresh.sdk->LoadFailed(kVideo, AdErrorCode::NetworkError);
        bool paused = false;
        // The first request was made by Start, so the second is the retry. The 30 s bound ends the
        // loop if it does not come.
        while (fresh.sdk->CountOf(Kind::RequestRewardedVideo) < 2 && fresh.Now() < 30) {
            // The upper bound on the time keeps the app from being paused a second time: after
            // resuming, `paused` is false again and the time is still past `pauseAt`.
            if (c.pauseAt && !paused && fresh.Now() >= *c.pauseAt && fresh.Now() < *c.resumeAt) {
                fresh.World().SetAppPaused(paused = true);
            }
            if (paused && fresh.Now() >= *c.resumeAt) {
                fresh.World().SetAppPaused(paused = false);
            }
            fresh.test.Step();
        }
        // The loop stops in the frame in which the retry appears, so the present time is the time
        // of the request.
        EXPECT_EQ(fresh.Now(), c.request);
    }
}

// ---- banner ----

TEST_F(AdMediationTest, TheBannerFollowsTheGamesWishThePauseAndTheAdsSwitch) {
    Start();
    test.Step();  // pauses reach started components
    ASSERT_EQ(sdk->CountOf(Kind::RequestBanner, kBanner), 1);
    sdk->LoadSucceeded(kBanner, 50);  // not asked for yet: hidden at once
    // The counts in this test are cumulative. Hides go 1 for the load, 2 for the pause, 3 for the
    // refresh, 4 for the ads switch; shows go 1, 2 and 3.
    EXPECT_EQ(sdk->CountOf(Kind::HideBanner, kBanner), 1);
    EXPECT_TRUE(test.Logged("[AdMediation]Banner Load with height: 50", Engine::LogLevel::Info));

    mediation->ShowBanner();
    EXPECT_EQ(sdk->CountOf(Kind::ShowBanner, kBanner), 1);
    World().SetAppPaused(true);
    EXPECT_EQ(sdk->CountOf(Kind::HideBanner, kBanner), 2);
    sdk->OnBannerLoaded.Raise("", 48.5f);  // a refresh while paused, without an id: element 0, hidden
    EXPECT_EQ(sdk->CountOf(Kind::HideBanner, kBanner), 3);
    // Resuming shows the banner without another ShowBanner, since the game's wish outlives the
    // pause.
    World().SetAppPaused(false);
    EXPECT_EQ(sdk->CountOf(Kind::ShowBanner, kBanner), 2);

    mediation->TurnOffAds();
    EXPECT_EQ(sdk->CountOf(Kind::HideBanner, kBanner), 4);
    // With ads off the wish reaches no SDK call, and neither does resuming: the show count stays
    // at 2. Turning ads on again then shows the banner at once, without a further call from the
    // game.
    mediation->ShowBanner();
    World().SetAppPaused(true);
    World().SetAppPaused(false);
    EXPECT_EQ(sdk->CountOf(Kind::ShowBanner), 2);
    mediation->TurnOnAds();
    EXPECT_EQ(sdk->CountOf(Kind::ShowBanner, kBanner), 3);
    EXPECT_EQ(sdk->CountOf(Kind::RequestBanner), 1);  // the SDK refreshes a loaded banner itself

    mediation->SetBannerAutorefresh(false);
    // Asserted and not merely expected, because the next lines dereference the result.
    ASSERT_NE(sdk->LastOf(Kind::SetBannerAutorefresh), nullptr);
    EXPECT_EQ(sdk->LastOf(Kind::SetBannerAutorefresh)->adUnitId, kBanner);
    EXPECT_FALSE(sdk->LastOf(Kind::SetBannerAutorefresh)->enabled);
}

// ---- interstitial ----

TEST_F(AdMediationTest, AnInterstitialThatCannotBeShownClosesAtOnce) {
    auto& screen = Screen();
    // A refused show returns false and still runs the close callback before it returns, so a
    // screen that waits for the close can go on in either case.
    EXPECT_FALSE(mediation->ShowInterstitial({screen, &ScreenProbe::OnClosed}));  // before set-up
    EXPECT_THAT(journal, ElementsAre("screen closed"));

    // Without this the first interstitial request would come after the default 30 s; here it is
    // made within Start, ready to be answered.
    Start(Frequency([](AdsFrequencyDef& d) { d.DelayLoadInt = 0; }));
    sdk->LoadSucceeded(kInterstitial);
    mediation->TurnOffAds();
    EXPECT_FALSE(mediation->IsInterstitialReady());
    EXPECT_FALSE(mediation->ShowInterstitial({screen, &ScreenProbe::OnClosed}));
    EXPECT_THAT(journal, ElementsAre("screen closed", "screen closed"));
    EXPECT_EQ(sdk->CountOf(Kind::ShowInterstitial), 0);

    mediation->TurnOnAds();
    sdk->SetReady(kInterstitial, false);  // our flag says ready, the SDK does not
    // Called without a close callback as well, which the orchestrator has to accept.
    EXPECT_FALSE(mediation->ShowInterstitial());
    EXPECT_TRUE(
        test.Logged("[Interstitial]Show Interstitial at int-1 with status: False", Engine::LogLevel::Info));
    EXPECT_EQ(sdk->CountOf(Kind::ShowInterstitial), 0);
}

TEST_F(AdMediationTest, AShownInterstitialClosesOnTheNextFrameAndTheNextComesAnIntervalLater) {
    Start(Frequency([](AdsFrequencyDef& d) { d.DelayLoadInt = 0; }));
    auto& screen = Screen();
    sdk->LoadSucceeded(kInterstitial);
    ASSERT_TRUE(mediation->IsInterstitialReady());
    ASSERT_TRUE(mediation->ShowInterstitial({screen, &ScreenProbe::OnClosed}));
    EXPECT_EQ(sdk->CountOf(Kind::ShowInterstitial, kInterstitial), 1);
    EXPECT_TRUE(mediation->IsAdsOnScreen());
    // The ready flag drops as soon as the ad is handed to the SDK, not when it closes.
    EXPECT_FALSE(mediation->IsInterstitialReady());
    EXPECT_FALSE(mediation->ShowInterstitial());  // one at a time
    test.Step(4);
    sdk->Shown(kInterstitial);
    sdk->Closed(kInterstitial);
    // The two effects of the close are separate: the ad counts as off the screen right away, while
    // the caller's callback waits for the next frame. The journal is therefore still empty here.
    EXPECT_FALSE(mediation->IsAdsOnScreen());
    EXPECT_THAT(journal, IsEmpty());
    const double closedAt = Now();
    EXPECT_EQ(UntilJournalGrows(), closedAt + kFrame);
    EXPECT_THAT(journal, ElementsAre("screen closed"));

    // The window has to exceed the 90 s interval. The ad closes at 1, after four quarter-second
    // frames, the callback runs at 1.25 and the next request is due at 91.25, inside a window that
    // ends at 101.25.
    const auto requests = Requests(Kind::RequestInterstitial, 100);
    ASSERT_EQ(requests.size(), 2u);  // the first one, then one Interstitial (90) s after the close
    EXPECT_EQ(requests[1], closedAt + kFrame + 90);
}

TEST_F(AdMediationTest, AFailureWhileShowingEndsTheInterstitialAndExpiryWaitsAnInterval) {
    Start(Frequency([](AdsFrequencyDef& d) { d.DelayLoadInt = 0; }));
    auto& screen = Screen();
    sdk->LoadSucceeded(kInterstitial);
    ASSERT_TRUE(mediation->ShowInterstitial({screen, &ScreenProbe::OnClosed}));
    // Here the error arrives through the load-failed event while the ad is on screen. It has to
    // end the show, or the caller would wait for a close that does not come.
    sdk->LoadFailed(kInterstitial, AdErrorCode::PlaybackError, "cannot play");
    EXPECT_THAT(journal, ElementsAre("screen closed"));  // at once, and only once
    EXPECT_FALSE(mediation->IsAdsOnScreen());
    EXPECT_TRUE(test.Logged("[Interstitial]int-1 - cannot play"));
    const double failedAt = Now();
    // Twelve seconds cover the 10 s failure retry but not the 90 s interval, so a second request
    // in this window proves which schedule applies. The first entry is the request made by Start.
    auto requests = Requests(Kind::RequestInterstitial, 12);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1], failedAt + 10);  // the failure schedule
    EXPECT_THAT(journal, ElementsAre("screen closed"));

    sdk->LoadSucceeded(kInterstitial);
    sdk->Expired(kInterstitial);
    EXPECT_FALSE(mediation->IsInterstitialReady());
    EXPECT_TRUE(test.Logged("[Interstitial]int-1 is expired"));
    const double expiredAt = Now();
    // Forgets the earlier requests, so that the only entry expected below is the one that follows
    // the expiry. An expired ad waits the full 90 s interval and not the 10 s of a failure.
    sdk->ClearCalls();
    requests = Requests(Kind::RequestInterstitial, 95);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0], expiredAt + 90);
}

// ---- rewarded video ----

TEST(AdMediationSchedules, ARewardedVideosOutcomeWaitsThreeSecondsForTheReward) {
    enum class End { Close, FailToPlay, Expire };
    const struct {
        const char* name;
        End end;
        // Seconds from the end of the video to the reward, or empty for no reward. For a negative
        // value just the sign counts: the reward is raised right before the ending event.
        std::optional<double> rewardAfterEnd;  // negative: before the end
        bool outcome;
        // With the reward already there the outcome comes one frame after the end. Otherwise it
        // waits for the reward for up to 3 s: a reward after 2 s settles it at 2.25, none at all
        // settles it as false at 3. Failing to play or expiring does not wait, and expiry gives
        // false even when a reward was received.
        double outcomeAfterEnd;
    } cases[] = {
        {"reward before the close", End::Close, -1, true, kFrame},
        {"reward 2 s after the close", End::Close, 2, true, 2 + kFrame},
        {"no reward", End::Close, std::nullopt, false, 3},
        {"reward 3.5 s after the close", End::Close, 3.5, false, 3},
        {"failed to play", End::FailToPlay, std::nullopt, false, kFrame},
        {"expired while showing, rewarded anyway", End::Expire, -1, false, kFrame},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdRig fresh;
        fresh.Start();
        auto& screen = fresh.Screen();
        fresh.sdk->LoadSucceeded(kVideo);
        fresh.mediation->ShowRewardedVideo({screen, &ScreenProbe::OnOutcome},
                                           {screen, &ScreenProbe::OnClosed});
        EXPECT_EQ(fresh.sdk->CountOf(Kind::ShowRewardedVideo, kVideo), 1);
        EXPECT_EQ(fresh.sdk->LastOf(Kind::ShowRewardedVideo)->customData, "");
        EXPECT_THAT(fresh.LoadingHeard(), ElementsAre(true));
        fresh.test.Step(8);
        if (c.rewardAfterEnd && *c.rewardAfterEnd < 0) {
            fresh.sdk->RewardReceived(kVideo, "coins", 3);
        }
        switch (c.end) {
            case End::Close:
                fresh.sdk->Closed(kVideo);
                break;
            case End::FailToPlay:
                fresh.sdk->FailedToPlay(kVideo, AdErrorCode::PlaybackError, "broken");
                break;
            case End::Expire:
                fresh.sdk->Expired(kVideo);
                break;
        }
        const double endedAt = fresh.Now();
        // Taken after the ending event, so the comparison at the end of the row covers just the
        // request made while the outcome was being settled.
        const int requestsBefore = fresh.sdk->CountOf(Kind::RequestRewardedVideo);
        // Two entries are awaited, the close and the outcome. The 10 s cap ends the row if one of
        // them is missing.
        while (fresh.journal.size() < 2 && fresh.Now() < endedAt + 10) {
            // Comparing times for equality works because frames are exact quarter seconds: the
            // video ends at 2, so a reward 2 s later is raised in the frame at 4 and the outcome
            // follows at 4.25.
            if (c.rewardAfterEnd && *c.rewardAfterEnd >= 0 && fresh.Now() == endedAt + *c.rewardAfterEnd) {
                fresh.sdk->RewardReceived(kVideo);
            }
            fresh.test.Step();
        }
        EXPECT_THAT(fresh.journal,
                    ElementsAre("screen closed", c.outcome ? "screen outcome true" : "screen outcome false"));
        EXPECT_EQ(fresh.Now(), endedAt + c.outcomeAfterEnd);
        EXPECT_THAT(fresh.LoadingHeard(), ElementsAre(true, false));
        EXPECT_EQ(fresh.sdk->CountOf(Kind::RequestRewardedVideo), requestsBefore + 1);  // the next, at once
    }
}

TEST_F(AdMediationTest, ARewardedVideoThatCannotBeShownAnswersAtOnce) {
    Start();
    auto& screen = Screen();
    mediation->ShowRewardedVideo({screen, &ScreenProbe::OnOutcome}, {screen, &ScreenProbe::OnClosed});
    // A refusal answers in the reverse order of a real show: first the outcome, then the close,
    // both before the call returns. After a video that did play, the close comes first.
    EXPECT_THAT(journal, ElementsAre("screen outcome false", "screen closed"));  // none ready

    sdk->LoadSucceeded(kVideo);
    auto& other = Screen("other");
    mediation->ShowRewardedVideo({screen, &ScreenProbe::OnOutcome}, {screen, &ScreenProbe::OnClosed});
    journal.clear();
    mediation->ShowRewardedVideo({other, &ScreenProbe::OnOutcome}, {other, &ScreenProbe::OnClosed});
    EXPECT_THAT(journal, ElementsAre("other outcome false", "other closed"));  // one is showing
    EXPECT_EQ(sdk->CountOf(Kind::ShowRewardedVideo), 1);
    // Neither refusal touches the loading overlay; the single true belongs to the video that was
    // accepted.
    EXPECT_THAT(LoadingHeard(), ElementsAre(true));

    sdk->RewardReceived(kVideo);
    sdk->Closed(kVideo);  // the video on screen is unaffected
    // Returns at the first frame that adds an entry. Close and outcome are both expected by then,
    // so they have to arrive in the same frame.
    UntilJournalGrows();
    EXPECT_THAT(journal,
                ElementsAre("other outcome false", "other closed", "screen closed", "screen outcome true"));
}

TEST_F(AdMediationTest, AVideoExpiredUnshownDoesNotSpoilTheNextOne) {
    Start();
    auto& screen = Screen();
    sdk->LoadSucceeded(kVideo);
    sdk->Expired(kVideo);                            // loaded, never shown
    EXPECT_TRUE(mediation->IsRewardedVideoReady());  // expiry leaves the ready flag
    // The one request counted is that of Start: an expiry without a show does not ask for another
    // video.
    EXPECT_EQ(sdk->CountOf(Kind::RequestRewardedVideo), 1);
    sdk->LoadSucceeded(kVideo);

    mediation->ShowRewardedVideo({screen, &ScreenProbe::OnOutcome});
    // An expiry during a show makes the outcome false in spite of a reward. This checks that the
    // earlier expiry of an unshown video leaves no such mark on the next show.
    sdk->RewardReceived(kVideo);
    sdk->Closed(kVideo);
    // One frame is enough, because the reward came before the close and there is no grace period
    // to wait for. No close callback was given, so the outcome is the sole entry.
    test.Step();
    EXPECT_THAT(journal, ElementsAre("screen outcome true"));
}

TEST_F(AdMediationTest, ReadinessCallbacksAreKeptOncePerHandlerAndDroppedWithTheirScreen) {
    Start();
    auto& first = Screen("first");
    auto& second = Screen("second");
    mediation->RegisterRewardedStatusChangedCallback({first, &ScreenProbe::OnStatusChanged});
    mediation->RegisterRewardedStatusChangedCallback({first, &ScreenProbe::OnStatusChanged});  // built anew
    mediation->RegisterRewardedStatusChangedCallback({second, &ScreenProbe::OnStatusChanged});
    mediation->RegisterRewardedLoadedCallback({second, &ScreenProbe::OnLoaded});
    // The loaded list holds the handler of `second` alone; removing one for `first` must not take
    // it away, as the two "second loaded" entries below show.
    mediation->UnRegisterRewardedLoadedCallback({first, &ScreenProbe::OnLoaded});  // absent: nothing

    sdk->LoadSucceeded(kVideo);
    sdk->LoadSucceeded(kVideo);  // ready already: no status change
    // Status callbacks run on a change of readiness, loaded callbacks on each load, and the status
    // comes first. The doubly registered handler of `first` appears once.
    EXPECT_THAT(journal, ElementsAre("first status", "second status", "second loaded", "second loaded"));

    journal.clear();
    mediation->UnRegisterRewardedStatusChangedCallback({first, &ScreenProbe::OnStatusChanged});
    // Showing uses up the loaded video, so readiness changes back to false and the remaining
    // status handler hears of it.
    mediation->ShowRewardedVideo({first, &ScreenProbe::OnOutcome}, {first, &ScreenProbe::OnClosed});
    EXPECT_THAT(journal, ElementsAre("second status"));

    // The level scene goes while the video plays: its callbacks are dropped, the cycle goes on.
    journal.clear();
    World().Destroy(first.Object());
    World().Destroy(second.Object());
    test.Step();
    sdk->RewardReceived(kVideo);
    sdk->Closed(kVideo);
    test.Step(2);
    // The overlay is taken down although the screen that asked for the video is gone; otherwise it
    // would stay up over the game.
    EXPECT_THAT(LoadingHeard(), ElementsAre(true, false));
    // One request from Start and one after the finished show: the reload does not depend on a
    // living screen.
    EXPECT_EQ(sdk->CountOf(Kind::RequestRewardedVideo), 2);
    sdk->LoadSucceeded(kVideo);
    EXPECT_THAT(journal, IsEmpty());

    // A callable owned by a screen goes with it too.
    auto& third = Screen("third");
    sdk->LoadSucceeded(kInterstitial);
    int calls = 0;
    // A lambda has no object of its own, so the screen is named as its owner. Destroying that
    // screen has to drop the call, which would otherwise raise `calls` to 1.
    ASSERT_TRUE(mediation->ShowInterstitial({third, [&calls] { ++calls; }}));
    World().Destroy(third.Object());
    test.Step();
    sdk->Closed(kInterstitial);
    test.Step(2);
    EXPECT_EQ(calls, 0);
}

// ---- tracking ----

TEST_F(AdMediationTest, TheAdLifeCycleIsReportedToTheTrackingService) {
    // A retry time of 20 in place of the default 10 puts exactly one retry before the banner loads
    // at 25.
    Start(Frequency([](AdsFrequencyDef& d) { d.DelayLoadInt = 0, d.RetryTime = 20; }));
    // Banner: requests at 0 and 20 (retry), a load at 25; a date change is not a duration.
    sdk->LoadFailed(kBanner, AdErrorCode::NoFill);
    test.StepSeconds(20);
    ASSERT_EQ(sdk->CountOf(Kind::RequestBanner), 2);
    // Moves the wall clock five hours ahead while steady time runs on. A duration taken from wall
    // time would show up in the events as thousands of seconds instead of 25.
    test.Clock().SetWallNow(std::chrono::system_clock::now() + std::chrono::hours(5));
    test.StepSeconds(5);
    // Reports 25 and not 5: the retry at 20 did not restart the timer, which still runs from the
    // first request at 0.
    sdk->LoadSucceeded(kBanner);
    sdk->Clicked(kBanner);
    // The impression data is empty, so just the analytics event goes out. Its level is 0, the
    // count before this impression; the counter then stands at 1, which is the level of the next
    // banner load.
    sdk->Impression(kBanner, {});
    // After one impression the next request restarts the timer; a load 75 s later reports 75.
    test.StepSeconds(10);
    // Asked for at 35, after an impression, so the timer starts anew and the load at 110 reports
    // 75.
    mediation->LoadBanner();
    test.StepSeconds(75);
    sdk->OnBannerLoaded.Raise("", 50.0f);  // no id reported: element 0

    // The time is now 20 + 5 + 10 + 75 = 110 s. The interstitial request made at 0 has been left
    // unanswered until here, and no interstitial impression has occurred, hence level 0.
    sdk->LoadSucceeded(kInterstitial);  // requested at 0, now 110 s later
    sdk->Clicked(kInterstitial);
    ASSERT_TRUE(mediation->ShowInterstitial());
    sdk->Closed(kInterstitial);

    // Unlike the banner, the availability event does not replace an empty id with element 0; its
    // value stays empty and prints as nothing between the two bars.
    sdk->OnRewardedVideoLoaded.Raise("");  // an id not reported: the event carries it as it came
    mediation->ShowRewardedVideo();
    sdk->Clicked(kVideo);
    sdk->RewardReceived(kVideo);
    sdk->Closed(kVideo);

    // The list has to match in full and in order, so an additional event from any of the steps
    // above fails the test as well.
    EXPECT_THAT(Events(),
                ElementsAre("loaded_banner|25|0", "clicked_banner|ban-1|-", "impression_banner|25|0",
                            "loaded_banner|75|1", "loaded_interstitial|110|0", "clicked_interstitial|int-1|-",
                            "closed_interstitial|-|-", "video_reward_availability||-",
                            "loaded_rewarded_video|110|0", "clicked_rewarded_video|rv-1|-",
                            "video_reward_received|-|-", "closed_rewarded_video|rv-1|-"));
    EXPECT_TRUE(test.Logged("[Kavora][AdMediation]Request Load Interstitial", Engine::LogLevel::Info));
    EXPECT_TRUE(test.Logged("[AdMediation]Banner Clicked", Engine::LogLevel::Info));
}

// ---- scene data ----

TEST(AdMediationDocument, SceneDataSetsTheAdUnitsAndTheChannelAndCallsByName) {
    // The orchestrator has to come from the scene document here, so the rig places none and the
    // test fetches it through AdMediation::Instance.
    AdRig rig(false);
    const auto content = rig.test.DataFolder() / "content";
    Engine::AssetStore::Of(rig.World()).SetRoot(content);
    // The folders must exist before the files are written, since an ofstream does not create them.
    std::filesystem::create_directories(content / "channels");
    std::filesystem::create_directories(content / "scenes");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // on disk before the scene that refers to it is loaded.
    std::ofstream(content / "channels/AdLoading.json") << R"({"type": "BoolEvent", "fields": {}})";
    std::ofstream(content / "scenes/Boot.json") << R"({"objects": [
      {"name": "Ads", "components": [{"type": "AdMediation", "fields": {
        "androidBannerAdUnit": ["b-1", "b-2"], "androidInterstitialAdUnit": ["i-1"],
        "androidRVAdUnit": ["r-1"], "LoadingEvent": "channels/AdLoading.json"}}]}]})";
    Engine::SceneCatalog::Of(rig.World()).Register("Boot", "scenes/Boot.json");
    rig.World().LoadSceneNow("Boot");
    ASSERT_THAT(Engine::SceneCatalog::Of(rig.World()).Errors(), IsEmpty());
    Engine::SceneObject* ads = rig.World().FindObject("Ads");
    ASSERT_NE(ads, nullptr);
    AdMediation* placed = AdMediation::Instance();
    ASSERT_NE(placed, nullptr);
    EXPECT_NE(placed->LoadingEvent, nullptr);

    // Calls go through the registered method names, as scene data would make them. A method
    // missing from the registration would fail here although it compiles.
    ads->CallByName("Initialize");
    EXPECT_TRUE(placed->IsInitialized());
    // The plugin call carries the rewarded video units from the document, not those of the other
    // formats.
    EXPECT_EQ(rig.sdk->LastOf(Kind::LoadPlugins)->adUnitIds, std::vector<std::string>{"r-1"});
    // Banner and rewarded video have a default delay of 0, so both requests exist without a single
    // frame having run. The interstitial would follow after 30 s and is not checked here.
    EXPECT_EQ(rig.sdk->CountOf(Kind::RequestBanner, "b-1"), 1);
    EXPECT_EQ(rig.sdk->CountOf(Kind::RequestRewardedVideo, "r-1"), 1);
    ads->CallByName("TurnOffAds");
    EXPECT_TRUE(placed->IsAdsTurnedOff());
    // An argument travels as an Engine::Value and has to reach the bool parameter unchanged, which
    // the recorded call shows.
    ads->CallByName("SetBannerAutorefresh", Engine::Value(true));
    EXPECT_TRUE(rig.sdk->LastOf(Kind::SetBannerAutorefresh)->enabled);
}

}  // namespace
}  // namespace Kavora

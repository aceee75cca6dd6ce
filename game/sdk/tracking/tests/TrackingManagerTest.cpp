// Tests of the analytics events service in a world of 0.1-second frames with a scripted phone,
// social SDK and network.
//
// Sections:
//   creation                   the stored configuration id and a session on first access
//   batching                   the ten-second wait, five at once, batches once the id is set, the cap
//   answers and failures       failed batches retried, other answers dropped, offline, a stopped loop
//   sessions                   a new session after more than sixty seconds of pause
//   "tracking.bin"             the queue written on pausing and quitting, read back; unreadable files
//   the cross-promotion queue  its own endpoint, never stored
//   the social SDK             events forwarded with their value as a number; activation
//   impressions                posted up to three times, without id or connection checks

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/tasks/Waits.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/Uuid.h"
#include "engine/net/HttpClient.h"
#include "engine/net/ScriptedTransport.h"
#include "engine/platform-doubles/ScriptedDeviceFacts.h"
#include "engine/platform-doubles/ScriptedSocialSdk.h"
#include "engine/platform/Platform.h"
#include "engine/storage/Settings.h"
#include "engine/testing/TestWorld.h"
#include "game/sdk/DeviceInfo.h"
#include "game/sdk/GameConfigBinary.h"
#include "game/sdk/Utils.h"
#include "game/sdk/tracking/EventsDef.h"
#include "game/sdk/tracking/TrackingEventListBinary.h"
#include "game/sdk/tracking/TrackingManager.h"
#include "game/testing/ScriptedPhone.h"

namespace Kavora::SDK {

// Readable failure messages.
void PrintTo(const TrackingEvent& event, std::ostream* out) {
    *out << event.ToJsonText();
}

namespace {

using Engine::ScriptedSocialSdk;
using Engine::ScriptedTransport;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Values = std::vector<std::string>;

constexpr const char* kBase = "https://backend.test/v1/";
// These are kBase followed by the endpoint: the event one comes from gameInfo, the other two from
// the manager's constants. The helpers match whole URLs, so a changed endpoint shows up as no
// batches.
constexpr const char* kEventUrl = "https://backend.test/v1/tracking/event";
constexpr const char* kXPromoUrl = "https://backend.test/v1/tracking/xpromo";
constexpr const char* kImpressionUrl = "https://backend.test/v1/tracking/impression";
constexpr const char* kToken = "tok-tracking-77";

// A world of 0.1-second frames with scripted device facts, bridge (country "fr"), social SDK and
// network; the backend answers every batch 200 unless a test says otherwise.
class TrackingManagerTest : public ::testing::Test {
protected:
    // At 0.1 seconds a frame, the ten-second wait takes about 100 frames and the pause between
    // batches about ten. The manager is not made here, so that a test can first put settings or a
    // save file in place.
    TrackingManagerTest() : test(0.1) {
        Engine::Platform& platform = Engine::Platform::Of(World());
        auto scriptedSocial = std::make_unique<ScriptedSocialSdk>();
        // The raw pointer is kept before ownership moves to the platform; the tests use it to
        // script the SDK and read its calls.
        social = scriptedSocial.get();
        platform.SetSocial(std::move(scriptedSocial));
        http = &Engine::HttpClient::Of(World()).UseTransport(std::make_unique<ScriptedTransport>());
        http->SetAnswer(kEventUrl, ScriptedTransport::Answer::Text(200, R"({"status":"ok"})"));
        http->SetAnswer(kXPromoUrl, ScriptedTransport::Answer::Text(200, R"({"status":"ok"})"));

        gameInfo.apiURL = Engine::Base64::Encode(kBase);
        gameInfo.trackingEventAPI = "tracking/event";
        gameInfo.kavoraToken = kToken;
        gameInfo.buildNumber = "42";
        gameInfo.buildVersion = "1.3.0";
        DeviceInfo::Instance().Init({});
    }

    Engine::World& World() { return test.GetWorld(); }

    // The instance with the build settings, made and started (one frame) when there is none.
    TrackingManager& Tracking() {
        // The handle is empty before the first call and again once Restart has destroyed the
        // object, so both cases make a new manager. Initialize comes before any event, because
        // events carry the build version.
        if (!manager) {
            manager = TrackingManager::Instance();
            manager->Initialize(gameInfo);
            test.Step();
        }
        return *manager;
    }

    // The manager goes and a new one comes, as after a restart of the application.
    TrackingManager& Restart() {
        // If no manager exists yet, this makes one just to destroy it. The world, save folder,
        // transport and social SDK stay, while the backend id, queues, observer and file access of
        // the old manager are gone and must be set again.
        World().DestroyImmediate(Tracking().Object());
        return Tracking();
    }

    // Sends values e1, e2 and so on without stepping a frame, so time does not move between the
    // events.
    void SendNumbered(int count, int first = 1) {
        for (int i = first; i < first + count; ++i) {
            Tracking().SendEvent("event", "e" + std::to_string(i));
        }
    }

    // The requests posted to the URL, from the `from`th request sent on.
    std::vector<const ScriptedTransport::SentRequest*> SentTo(std::string_view url,
                                                              std::size_t from = 0) const {
        // The index counts requests to any URL, so a test can note the size of Sent() and later
        // look only at what came after.
        std::vector<const ScriptedTransport::SentRequest*> sent;
        for (std::size_t i = from; i < http->Sent().size(); ++i) {
            if (http->Sent()[i].url == url) {
                sent.push_back(&http->Sent()[i]);
            }
        }
        return sent;
    }

    // The values of the events of each batch posted to the URL, in order.
    std::vector<Values> Batches(std::string_view url = kEventUrl, std::size_t from = 0) const {
        std::vector<Values> batches;
        for (const auto* request : SentTo(url, from)) {
            Values values;
            const nlohmann::json body = nlohmann::json::parse(request->BodyText());
            for (const auto& event : body["subMessages"]) {
                values.push_back(event["value"].get<std::string>());
            }
            batches.push_back(values);
        }
        return batches;
    }

    static Values ValuesOf(const std::deque<TrackingEvent>& queue) {
        Values values;
        for (const TrackingEvent& event : queue) {
            values.push_back(event.value.value_or("<none>"));
        }
        return values;
    }

    std::filesystem::path SaveFile() const { return test.DataFolder() / "tracking.bin"; }

    // The values of the events "tracking.bin" holds, oldest first.
    static Values StoredValues() {
        // A missing or unreadable file makes value() throw and the test fail, so an empty result
        // means a readable file that holds an empty list.
        Values values;
        const auto stored = Utils::LoadFile<std::vector<TrackingEvent>>("tracking.bin");
        for (const TrackingEvent& event : stored.value()) {
            values.push_back(event.value.value_or("<none>"));
        }
        return values;
    }

    // An earlier run's events, "s0", "s1"... in "tracking.bin".
    static std::vector<TrackingEvent> StorePrevious(int count) {
        // Call this before the manager's first event or queue access: the file is read once, on
        // first use, and a list written later would not join the queue.
        std::vector<TrackingEvent> previous(static_cast<std::size_t>(count));
        for (std::size_t i = 0; i < previous.size(); ++i) {
            previous[i].eventName = "stored";
            previous[i].value = "s" + std::to_string(i);
        }
        EXPECT_TRUE(Utils::SaveFile(previous, "tracking.bin"));
        return previous;
    }

    // The order of these members matters: phone is built from the world inside test, and facts
    // from phone, and members are initialised in the order of declaration.
    Engine::Testing::TestWorld test;
    const Testing::ScriptedPhone phone{World()};
    Engine::ScriptedDeviceFacts* facts = &phone.Facts();
    ScriptedSocialSdk* social = nullptr;
    ScriptedTransport* http = nullptr;
    GameInfo gameInfo;
    Engine::Handle<TrackingManager> manager;
};

// ---- creation ----

TEST_F(TrackingManagerTest, CreatedOnFirstAccessWithTheStoredConfigurationIdAndASession) {
    // Set before the first access, because the id is picked up when the manager is made. With the
    // key deleted, the restarted manager falls back to kDefaultCfgId.
    World().GetSettings().SetString("CFGID", "cfg-stored");
    TrackingManager& tracking = Tracking();
    EXPECT_EQ(tracking.Object().Name(), "TrackingManager");
    EXPECT_EQ(tracking.cfgId, "cfg-stored");
    EXPECT_TRUE(Engine::Uuid::IsWellFormed(tracking.Id())) << tracking.Id();
    EXPECT_EQ(TrackingManager::Instance(), &tracking);

    World().GetSettings().DeleteKey("CFGID");
    EXPECT_EQ(Restart().cfgId, "localConfig");
}

// ---- batching ----

TEST_F(TrackingManagerTest, FourEventsWaitTenSecondsOfRealTimeThenGoAsOneBatch) {
    // Four events are one short of MAX_EVENTS, so only the count-down can send them.
    Tracking().SetKVUID("kv-1");
    World().GetTime().SetTimeScale(0.0);  // the count-down runs on real time
    Tracking().SendEvent(EventsDef::LOADING_END, "2.5");
    Tracking().SendEvent("level_attempts_3", "level_007", "4");
    SendNumbered(2);
    EXPECT_TRUE(Tracking().IsCountingDown());

    // The two steps bracket the ten-second wait: nothing at 9.8 seconds, the batch by 10.2.
    test.StepSeconds(9.8);
    EXPECT_TRUE(http->Sent().empty());
    test.StepSeconds(0.4);
    ASSERT_EQ(SentTo(kEventUrl).size(), 1u);
    EXPECT_TRUE(Tracking().Queue().empty());
    EXPECT_FALSE(Tracking().IsCountingDown());

    const ScriptedTransport::SentRequest& request = *SentTo(kEventUrl).front();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.Header("Kavora-Token"), kToken);
    EXPECT_EQ(request.Header("Content-Type"), "application/json");
    EXPECT_EQ(request.timeoutSeconds, 5.0);
    const auto body = nlohmann::ordered_json::parse(request.BodyText());
    // Parsing keeps the member order and dump() writes no spaces, so equal text proves both that
    // the body is compact and that the loop below sees the order really sent.
    EXPECT_EQ(body.dump(), request.BodyText());  // compact, members in order
    Values members;
    for (const auto& [name, value] : body.items()) {
        members.push_back(name);
    }
    EXPECT_THAT(members, ElementsAre("bundleId", "country", "device", "platform", "kvUid", "osVersion",
                                     "kvSdkVersion", "subMessages"));
    EXPECT_EQ(body["bundleId"], World().Identity().packageId);
    // The bridge reports "fr"; the batch carries it in upper case.
    EXPECT_EQ(body["country"], "FR");
    EXPECT_EQ(body["device"], "Scripted Device");
    EXPECT_EQ(body["kvSdkVersion"], "0.1.4");
    ASSERT_EQ(body["subMessages"].size(), 4u);
    const auto& first = body["subMessages"][0];
    // The first 45 characters end inside the name of the third member, just before the time stamp,
    // whose value differs from run to run.
    EXPECT_EQ(first.dump().substr(0, 45), R"({"eventName":"loading_end","value":"2.5","tim)");
    EXPECT_EQ(first["id"], Tracking().Id());
    EXPECT_EQ(first["cfgId"], "localConfig");
    // Build version and build number joined by a hyphen: "1.3.0" and "42".
    EXPECT_EQ(first["appVersion"], "1.3.0-42");
    EXPECT_EQ(first["level"], "");  // none goes as ""
    // Both times are in milliseconds, so this allows one minute between stamping the event and the
    // comparison.
    EXPECT_NEAR(static_cast<double>(first["timeInMs"].get<std::int64_t>()),
                static_cast<double>(Utils::GetTimeStamp()), 60000.0);
    EXPECT_EQ(body["subMessages"][1]["level"], "4");
}

TEST_F(TrackingManagerTest, TheFifthEventSendsABatchAtOnceAndStopsTheCountDown) {
    Tracking().SetKVUID("kv-1");
    SendNumbered(4);
    test.StepSeconds(3.0);
    // The fifth event reaches MAX_EVENTS three seconds into the count-down, so the send loop
    // starts within the SendEvent call and the remaining seven seconds are given up.
    SendNumbered(1, 5);
    EXPECT_FALSE(Tracking().IsCountingDown());
    EXPECT_TRUE(Tracking().IsSendingEvent());
    test.Step();
    EXPECT_THAT(Batches(), ElementsAre(Values{"e1", "e2", "e3", "e4", "e5"}));

    // Long enough for the first count-down to have run out, had it not been stopped, and for a
    // batch sent twice to appear.
    test.StepSeconds(15.0);
    EXPECT_EQ(Batches().size(), 1u);
    EXPECT_FALSE(Tracking().IsSendingEvent());
}

TEST_F(TrackingManagerTest, TwelveWaitingEventsGoAsFiveFiveAndTwoOneSecondApartOnceTheIdIsSet) {
    SendNumbered(12);
    // Two seconds past the count-down: neither twelve waiting events nor the elapsed time may send
    // anything without the backend id.
    test.StepSeconds(12.0);
    EXPECT_TRUE(http->Sent().empty());  // no backend id yet
    EXPECT_EQ(Tracking().Queue().size(), 12u);

    std::vector<double> sentAt;
    Tracking().SetKVUID("kv-1");
    // The first batch goes inside SetKVUID, before any frame, so its time is noted here. The loop
    // below notes only the later ones, which is why three times are expected for three batches.
    sentAt.push_back(World().GetTime().UnscaledTime());
    for (int frame = 0; frame < 50 && Tracking().IsSendingEvent(); ++frame) {
        const std::size_t before = http->Sent().size();
        test.Step();
        if (http->Sent().size() > before) {
            sentAt.push_back(World().GetTime().UnscaledTime());
        }
    }
    EXPECT_THAT(Batches(), ElementsAre(Values{"e1", "e2", "e3", "e4", "e5"},
                                       Values{"e6", "e7", "e8", "e9", "e10"}, Values{"e11", "e12"}));
    ASSERT_EQ(sentAt.size(), 3u);
    for (std::size_t i = 1; i < sentAt.size(); ++i) {
        // The small allowance covers rounding in the summed frame times. The upper bound leaves
        // about three frames beyond the one-second pause for the answer and the next start.
        EXPECT_GE(sentAt[i] - sentAt[i - 1], 1.0 - 1e-9);
        EXPECT_LT(sentAt[i] - sentAt[i - 1], 1.35);
    }
    EXPECT_FALSE(Tracking().IsSendingEvent());
}

TEST_F(TrackingManagerTest, The3001stEventDropsTheOldest) {
    // No backend id is set, so nothing leaves the queue and the cap alone decides: 3001 events
    // less the oldest, e1, leave e2 to e3001.
    SendNumbered(3001);
    const auto& queue = Tracking().Queue();
    ASSERT_EQ(queue.size(), 3000u);
    EXPECT_EQ(queue.front().value, "e2");
    EXPECT_EQ(queue.back().value, "e3001");
}

// ---- answers and failures ----

TEST_F(TrackingManagerTest, AFailedBatchGoesBackToTheEndAndIsRetriedASecondLater) {
    struct Case {
        ScriptedTransport::Answer failure;
        std::string logged;
    } cases[] = {
        {ScriptedTransport::Answer::Text(500, "oops"), "[Kavora]500 - Send event Error: HTTP error 500"},
        {ScriptedTransport::Answer::NetworkError("connection reset"),
         "[Kavora]0 - Send event Error: connection reset"},
    };
    for (const Case& c : cases) {
        const std::size_t from = http->Sent().size();
        http->SetAnswer(kEventUrl, c.failure);
        // Only the first request fails; the ones after it get this 200.
        http->AddAnswer(kEventUrl, ScriptedTransport::Answer::Text(200, "{}"));
        // All seven events wait until the id is set. The first batch e1 to e5 fails and goes
        // behind e6 and e7, so the queue reads e6 e7 e1 e2 e3 e4 e5, and the next batches are its
        // first five and the last two.
        SendNumbered(7);
        Tracking().SetKVUID("kv-1");
        test.StepSeconds(5.0);
        EXPECT_THAT(Batches(kEventUrl, from),
                    ElementsAre(Values{"e1", "e2", "e3", "e4", "e5"}, Values{"e6", "e7", "e1", "e2", "e3"},
                                Values{"e4", "e5"}))
            << c.logged;
        EXPECT_TRUE(Tracking().Queue().empty());
        EXPECT_TRUE(test.Logged(c.logged)) << c.logged;
        // One failed batch gives one error; the retries that succeed add none.
        EXPECT_EQ(test.Errors().size(), 1u);
        // The new manager has no backend id. With the old one, the next case's fifth event would
        // send a batch before all seven were queued.
        Restart();
        test.ClearLogs();
    }
}

TEST_F(TrackingManagerTest, AnAnswerOf204DropsTheBatchSilently) {
    http->SetAnswer(kEventUrl, ScriptedTransport::Answer::Text(204, ""));
    Tracking().SetKVUID("kv-1");
    SendNumbered(5);
    // A batch put back would be sent again after a second, so fifteen seconds with a single
    // request show that it was dropped.
    test.StepSeconds(15.0);
    EXPECT_EQ(Batches().size(), 1u);
    EXPECT_TRUE(Tracking().Queue().empty());
    EXPECT_TRUE(test.Errors().empty());
}

TEST_F(TrackingManagerTest, OfflineTheLoopLogsAndEndsAndTheEventsWaitForTheNextTrigger) {
    facts->reachability = Engine::NetworkReachability::NotReachable;
    SendNumbered(6);
    // The loop starts and ends within this call: it finds no connection before taking a batch, so
    // all six events are still queued and no frame has to pass.
    Tracking().SetKVUID("kv-1");
    EXPECT_TRUE(test.Logged("[Kavora]Cannot send event when you're offline"));
    EXPECT_FALSE(Tracking().IsSendingEvent());
    EXPECT_EQ(Tracking().Queue().size(), 6u);

    facts->reachability = Engine::NetworkReachability::ViaCarrier;
    World().SetAppPaused(true);
    World().SetAppPaused(false);  // coming back forces both queues
    // Covers the one-second pause between the full batch and the single event left over.
    test.StepSeconds(2.0);
    EXPECT_THAT(Batches(), ElementsAre(Values{"e1", "e2", "e3", "e4", "e5"}, Values{"e6"}));
}

TEST_F(TrackingManagerTest, ALoopStoppedWithItsObjectPutsItsBatchBackAndSendingResumesLater) {
    // This answer never comes, so the loop is still waiting for it when the object is switched
    // off.
    http->SetAnswer(kEventUrl, ScriptedTransport::Answer::Stall());
    Tracking().SetKVUID("kv-1");
    SendNumbered(5);
    ASSERT_EQ(Tracking().Queue().size(), 0u);  // on its way
    // Stopping the loop puts the batch back at the front and not at the end, where a failed one
    // goes, so the original order is kept.
    Tracking().Object().SetActive(false);
    EXPECT_FALSE(Tracking().IsSendingEvent());
    EXPECT_THAT(ValuesOf(Tracking().Queue()), ElementsAre("e1", "e2", "e3", "e4", "e5"));

    http->SetAnswer(kEventUrl, ScriptedTransport::Answer::Text(200, "{}"));
    Tracking().Object().SetActive(true);
    // The sixth event takes the queue past MAX_EVENTS, so the loop starts at once. The stalled
    // request stays in the transport's record, which is why e1 to e5 appear twice below.
    SendNumbered(1, 6);
    test.StepSeconds(2.0);
    EXPECT_THAT(Batches(), ElementsAre(Values{"e1", "e2", "e3", "e4", "e5"},
                                       Values{"e1", "e2", "e3", "e4", "e5"}, Values{"e6"}));
    EXPECT_TRUE(Tracking().Queue().empty());
}

// ---- sessions ----

TEST_F(TrackingManagerTest, APauseOfMoreThanSixtySecondsOfSteadyTimeStartsANewSession) {
    // The two pauses lie one second either side of MAX_SESSION_INTERRUPTED_TIME. No backend id is
    // set, so the events stay in the queue for inspection.
    struct Case {
        double pause;
        bool newSession;
    } cases[] = {{59.0, false}, {61.0, true}};
    for (const Case& c : cases) {
        const std::string before = Tracking().Id();
        Tracking().SendEvent("before");
        World().SetAppPaused(true);
        test.Clock().Sleep(c.pause);
        // The local date moving does not count: only the steady time does.
        test.Clock().SetWallNow(std::chrono::system_clock::now() + std::chrono::hours(5));
        World().SetAppPaused(false);
        Tracking().SendEvent("after");
        EXPECT_EQ(Tracking().Queue().back().id != before, c.newSession) << c.pause;
        EXPECT_EQ(*Tracking().Queue().back().id, Tracking().Id());
        // The event queued before the pause keeps the session id it was stamped with, even when a
        // new session begins.
        EXPECT_EQ(Tracking().Queue()[Tracking().Queue().size() - 2].id, before);
    }
}

// ---- "tracking.bin" ----

TEST_F(TrackingManagerTest, PausingWritesTheQueueWholeAndTheNextRunReadsItBack) {
    // Saved as none, which must come back as none and not as an empty string; the checks after
    // loading look at just that.
    Tracking().SendEvent("open");  // value and level none
    Tracking().SendEvent("loading_end", "1.5", "2");
    SendNumbered(2);
    const std::deque<TrackingEvent> queued = Tracking().Queue();
    // A longer file of an earlier run is replaced whole.
    ASSERT_TRUE(Utils::SaveFile(std::vector<TrackingEvent>(40, queued.back()), "tracking.bin"));
    World().SetAppPaused(true);

    const std::vector<TrackingEvent> expected(queued.begin(), queued.end());
    EXPECT_EQ(std::filesystem::file_size(SaveFile()), Nrbf::Encode(expected).size());
    // No temporary file may remain beside the finished one.
    EXPECT_FALSE(std::filesystem::exists(test.DataFolder() / "tracking.bin.tmp"));
    const std::optional<std::vector<TrackingEvent>> stored =
        Utils::LoadFile<std::vector<TrackingEvent>>("tracking.bin");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(*stored, expected);
    EXPECT_FALSE((*stored)[0].value.has_value());
    EXPECT_FALSE((*stored)[0].level.has_value());

    TrackingManager& next = Restart();
    EXPECT_EQ(std::vector<TrackingEvent>(next.Queue().begin(), next.Queue().end()), expected);
    EXPECT_TRUE(std::filesystem::exists(SaveFile()));  // left in place after reading
}

TEST_F(TrackingManagerTest, APauseBeforeTheQueueWasLoadedKeepsThePreviousRunsEvents) {
    const std::vector<TrackingEvent> previous = StorePrevious(3);
    // The manager exists but nothing has touched its queue. Pausing must read the file first;
    // writing or clearing it from the still empty queue would lose the earlier run's three events.
    Tracking();
    World().SetAppPaused(true);
    EXPECT_EQ(Utils::LoadFile<std::vector<TrackingEvent>>("tracking.bin"), previous);

    // Once everything is delivered, the next pause deletes the file.
    World().SetAppPaused(false);
    Tracking().SetKVUID("kv-1");
    // Setting the id forces a send, so three events go without waiting out the ten-second
    // count-down.
    test.StepSeconds(1.0);
    EXPECT_THAT(Batches(), ElementsAre(Values{"s0", "s1", "s2"}));
    World().SetAppPaused(true);
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
}

TEST_F(TrackingManagerTest, ABatchOnItsWayIsStoredAheadOfTheWaitingEventsUntilItsAnswerComes) {
    // Each batch is answered three frames after it went: first a failure, then a success.
    http->SetAnswer(kEventUrl, ScriptedTransport::Answer::Text(500, "", 3));
    http->AddAnswer(kEventUrl, ScriptedTransport::Answer::Text(200, "{}", 3));
    StorePrevious(3);
    // With the three stored events this makes seven waiting, so the first batch takes s0 to e2 and
    // leaves e3 and e4 behind it.
    SendNumbered(4);
    Tracking().SetKVUID("kv-1");
    ASSERT_THAT(Batches(), ElementsAre(Values{"s0", "s1", "s2", "e1", "e2"}));
    World().SetAppPaused(true);
    EXPECT_THAT(StoredValues(), ElementsAre("s0", "s1", "s2", "e1", "e2", "e3", "e4"));
    // Coming back forces a send check, but the loop is still waiting for its answer, so no second
    // loop starts.
    World().SetAppPaused(false);

    // The failure puts the batch back at the end, and the next pause stores it there.
    while (http->InFlight() > 0) {
        test.Step();
    }
    // The loop is now in its one-second pause with no batch on its way, so the file holds just the
    // queue, in its new order.
    World().SetAppPaused(true);
    EXPECT_THAT(StoredValues(), ElementsAre("e3", "e4", "s0", "s1", "s2", "e1", "e2"));
    World().SetAppPaused(false);

    // A second later the next batch goes; once it is taken, only the events behind it are stored.
    while (Batches().size() < 2) {
        test.Step();
    }
    EXPECT_THAT(Batches()[1], ElementsAre("e3", "e4", "s0", "s1", "s2"));
    while (http->InFlight() > 0) {
        test.Step();
    }
    // The second batch was accepted and the third has not started, which leaves e1 and e2 of the
    // first, failed batch.
    World().SetAppPaused(true);
    EXPECT_THAT(StoredValues(), ElementsAre("e1", "e2"));
}

TEST_F(TrackingManagerTest, QuittingDuringASendStoresTheBatchAndTheNextRunSendsItAgain) {
    // Nothing waits behind the batch, which holds the previous run's events too.
    http->SetAnswer(kEventUrl, ScriptedTransport::Answer::Stall());
    StorePrevious(2);
    SendNumbered(3);
    Tracking().SetKVUID("kv-1");
    // The queue itself is empty at this point. The file must be written from the batch on its way,
    // and not cleared as it is when nothing is left to send.
    ASSERT_THAT(Batches(), ElementsAre(Values{"s0", "s1", "e1", "e2", "e3"}));
    World().Quit();
    EXPECT_THAT(StoredValues(), ElementsAre("s0", "s1", "e1", "e2", "e3"));
    EXPECT_THAT(ValuesOf(Restart().Queue()), ElementsAre("s0", "s1", "e1", "e2", "e3"));
}

TEST_F(TrackingManagerTest, QuittingWritesTheQueueToo) {
    SendNumbered(2);
    World().Quit();
    EXPECT_EQ(Utils::LoadFile<std::vector<TrackingEvent>>("tracking.bin")->size(), 2u);
}

TEST_F(TrackingManagerTest, AnObserverHearsEachEventQueuedAndEachStoreThatReachedTheFile) {
    std::vector<std::string> heard;
    const auto valuesOf = [](const std::vector<TrackingEvent>& events) {
        std::string text;
        for (const TrackingEvent& event : events) {
            text += " " + event.value.value_or("<none>");
        }
        return text;
    };
    Tracking().ObserveQueue(
        {[&heard](const TrackingEvent& event) { heard.push_back(*event.value); },
         [&](const std::vector<TrackingEvent>& events) { heard.push_back("stored" + valuesOf(events)); }});
    http->SetAnswer(kEventUrl, ScriptedTransport::Answer::Stall());
    StorePrevious(1);
    SendNumbered(2);
    // Sends s0, e1 and e2 as a batch that gets no answer; e3 then waits behind it. The store lists
    // the batch first, hence "stored s0 e1 e2 e3".
    Tracking().SetKVUID("kv-1");
    SendNumbered(1, 3);
    World().SetAppPaused(true);
    World().SetAppPaused(false);
    // A store that fails is not told; a cleared file is, as an empty list.
    Tracking().UseQueueFileAccess({[](const std::vector<TrackingEvent>&) { return false; }, {}});
    World().SetAppPaused(true);
    World().SetAppPaused(false);
    Restart().ObserveQueue({{}, [&](const std::vector<TrackingEvent>& events) {
                                heard.push_back("stored" + valuesOf(events));
                            }});
    // The new manager has not read its queue yet. With the file gone it finds nothing, and the
    // pause takes the clearing path and reports an empty list.
    std::filesystem::remove(SaveFile());
    World().SetAppPaused(true);
    // s0 is never heard on its own, since loading an event from the file does not count as
    // queueing it.
    EXPECT_THAT(heard, ElementsAre("e1", "e2", "e3", "stored s0 e1 e2 e3", "stored"));
}

TEST_F(TrackingManagerTest, ADeliveredFileThatCannotBeDeletedIsEmptiedOrElseLeftAlone) {
    // Both report failure without touching the file, as the real functions would on a locked file
    // or a full disk.
    const auto cannotDelete = [] { return false; };  // the file stays as it is
    const auto cannotWrite = [](const std::vector<TrackingEvent>&) { return false; };
    const auto writes = [](const std::vector<TrackingEvent>& events) {
        return Utils::SaveFile(events, "tracking.bin");
    };

    // The empty list written in its place: the next run finds nothing to send again.
    StorePrevious(3);
    Tracking().UseQueueFileAccess({writes, cannotDelete});
    Tracking().SetKVUID("kv-1");
    test.StepSeconds(1.0);
    ASSERT_THAT(Batches(), ElementsAre(Values{"s0", "s1", "s2"}));
    World().SetAppPaused(true);
    // Deleting failed, so the empty list was saved instead; the file exists and reads as no
    // events.
    EXPECT_THAT(StoredValues(), ElementsAre());
    EXPECT_TRUE(Restart().Queue().empty());

    // Neither: said once, however often the application pauses, and not tried again.
    StorePrevious(3);
    int deletions = 0;
    // The comma expression counts the attempt and then reports failure. Saving fails as well, so
    // neither way of clearing the file works.
    Restart().UseQueueFileAccess({cannotWrite, [&deletions] { return ++deletions, false; }});
    Tracking().SetKVUID("kv-1");
    test.StepSeconds(1.0);
    for (int pause = 0; pause < 3; ++pause) {
        World().SetAppPaused(true);
        World().SetAppPaused(false);
    }
    // The first pause tries once and logs once; the other two skip the file, because it is marked
    // as stuck for this run.
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(test.Errors(),
              std::vector<std::string>{"[Kavora]tracking.bin can be neither deleted nor "
                                       "emptied: its events are not sent again in this run, but "
                                       "may be at the next start"});
    EXPECT_THAT(Batches(), ElementsAre(Values{"s0", "s1", "s2"}, Values{"s0", "s1", "s2"}));

    // Once the file takes events again, the next empty queue tries again.
    Tracking().UseQueueFileAccess({writes, [&deletions] { return ++deletions, false; }});
    Tracking().SendEvent("later", "x1");
    World().SetAppPaused(true);
    EXPECT_THAT(StoredValues(), ElementsAre("x1"));
    World().SetAppPaused(false);
    test.StepSeconds(1.0);
    World().SetAppPaused(true);
    EXPECT_EQ(deletions, 2);
    EXPECT_THAT(StoredValues(), ElementsAre());
}

TEST_F(TrackingManagerTest, AnUnreadableFileIsLoggedAndTheQueueStartsEmpty) {
    GameConfig config;
    config.cfgId = "not events";
    // A well-formed encoding of another type must be refused just like bytes that do not decode at
    // all.
    const std::vector<std::uint8_t> foreign = Nrbf::Encode(config);
    const std::vector<std::uint8_t> garbage = {0x00, 0x01, 0x02};
    for (const auto& bytes : {foreign, garbage}) {
        Utils::WriteWholeFile(SaveFile(), bytes);
        TrackingManager& tracking = Restart();
        EXPECT_TRUE(tracking.Queue().empty());
        // The error comes from the first access to the queue, not from creating the manager:
        // Restart may make two of them here, yet only one error is logged.
        EXPECT_EQ(test.Errors().size(), 1u);
        EXPECT_TRUE(std::filesystem::exists(SaveFile()));
        test.ClearLogs();
    }
}

// ---- the cross-promotion queue ----

TEST_F(TrackingManagerTest, CrossPromotionEventsHaveTheirOwnEndpointAndAreNeverStored) {
    Tracking().SetKVUID("kv-1");
    Tracking().SendCrossPromoEvent(EventsDef::CLICKED_CROSS_PROMO, "c101");
    Tracking().SendCrossPromoEvent(EventsDef::IMPRESSION_CROSS_PROMO, "c102");
    // The pause finds an empty main queue, and the two cross-promotion events do not count towards
    // the file. No resume follows, so it is the count-down that sends them and not a forced check.
    World().SetAppPaused(true);
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
    test.StepSeconds(10.5);
    EXPECT_THAT(Batches(kXPromoUrl), ElementsAre(Values{"c101", "c102"}));
    EXPECT_TRUE(Batches(kEventUrl).empty());
    EXPECT_TRUE(Tracking().XPromoQueue().empty());
}

// ---- the social SDK ----

TEST_F(TrackingManagerTest, EventsReachTheSocialSdkWithTheirValueReadAsANumberInTheCLocale) {
    // The SDK is not initialised yet, so this event is queued for the backend but not forwarded to
    // the SDK.
    Tracking().SendEvent("before_initialisation", "1");
    EXPECT_EQ(social->CountOf(ScriptedSocialSdk::CallKind::LogAppEvent), 0);

    social->Initialize({});
    social->FinishInitialization();
    // The whole text must be a finite number with a point as decimal sign; blanks around it and a
    // leading plus are accepted. "1e999" is beyond the range of a double and so counts as no
    // number. In those cases the event is still forwarded, without a sum.
    struct Case {
        std::optional<std::string> value;
        std::optional<double> sum;
    } cases[] = {{"2.5", 2.5},
                 {" -3e2 ", -300.0},
                 {"+7", 7.0},
                 {"level_007", std::nullopt},
                 {"2,5", std::nullopt},
                 {"", std::nullopt},
                 {std::nullopt, std::nullopt},
                 {"nan", std::nullopt},
                 {"1e999", std::nullopt}};
    for (const Case& c : cases) {
        // Cleared so that the last call found below can only belong to this case.
        social->ClearCalls();
        Tracking().SendEvent("loading_end", c.value);
        const ScriptedSocialSdk::Call* call = social->LastOf(ScriptedSocialSdk::CallKind::LogAppEvent);
        ASSERT_NE(call, nullptr);
        EXPECT_EQ(call->eventName, "loading_end");
        EXPECT_EQ(call->valueToSum, c.sum) << c.value.value_or("<none>");
        EXPECT_TRUE(call->parameters.empty());
    }
}

TEST_F(TrackingManagerTest, SocialAppActiveInitialisesFirstThenActivatesAndCallsBack) {
    int called = 0;
    Tracking().SocialAppActive([&] { ++called; });
    // Initialisation is still pending, so neither the activation nor the callback may have
    // happened; both follow from FinishInitialization.
    EXPECT_EQ(called, 0);
    EXPECT_EQ(social->CountOf(ScriptedSocialSdk::CallKind::ActivateApp), 0);
    social->FinishInitialization();
    EXPECT_EQ(called, 1);
    EXPECT_EQ(social->CountOf(ScriptedSocialSdk::CallKind::ActivateApp), 1);

    // Already initialised, so the app is activated and the callback runs before the call returns,
    // with no second Initialize.
    Tracking().SocialAppActive([&] { ++called; });
    EXPECT_EQ(called, 2);
    EXPECT_EQ(social->CountOf(ScriptedSocialSdk::CallKind::ActivateApp), 2);
    EXPECT_EQ(social->CountOf(ScriptedSocialSdk::CallKind::Initialize), 1);
}

// ---- impressions ----

TEST_F(TrackingManagerTest, AnImpressionIsPostedUpToThreeTimesWithoutIdOrConnectionChecks) {
    facts->reachability = Engine::NetworkReachability::NotReachable;  // not looked at
    using Answer = ScriptedTransport::Answer;
    // A 204 is retried without an error being logged, while a network or HTTP error logs one each
    // time. So the second case makes three requests with one error. The lone 500 of the third case
    // answers all three attempts.
    struct Case {
        std::vector<Answer> answers;
        std::size_t requests;
        std::size_t errors;
    } cases[] = {
        {{Answer::Text(200, "{}")}, 1, 0},
        {{Answer::Text(204, ""), Answer::NetworkError("timed out"), Answer::Text(200, "{}")}, 3, 1},
        {{Answer::Text(500, "")}, 3, 3},
    };
    TrackingImpressionEvent record;
    record.adUnitId = "banner-1";
    record.revenue = 0.0012;
    // Built with the shared serialiser, so the comparison below covers the body byte for byte on
    // every attempt.
    const std::vector<std::uint8_t> body = Utils::GetBodyRawFromSerializeClass(record);
    for (const Case& c : cases) {
        const std::size_t from = http->Sent().size();
        http->SetAnswer(kImpressionUrl, c.answers.front());
        for (std::size_t i = 1; i < c.answers.size(); ++i) {
            http->AddAnswer(kImpressionUrl, c.answers[i]);
        }
        Tracking().SendImpressionData(record);
        // Ten frames are one second, enough for all three attempts.
        test.Step(10);
        const auto sent = SentTo(kImpressionUrl, from);
        ASSERT_EQ(sent.size(), c.requests);
        for (const auto* request : sent) {
            EXPECT_EQ(request->body, body);
            EXPECT_EQ(request->timeoutSeconds, 30.0);
            EXPECT_EQ(request->Header("Kavora-Token"), kToken);
        }
        EXPECT_EQ(test.Errors().size(), c.errors);
        test.ClearLogs();
    }
}

}  // namespace
}  // namespace Kavora::SDK

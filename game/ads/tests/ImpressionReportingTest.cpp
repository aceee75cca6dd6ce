/*
 * Raises scripted ad impressions and checks what ImpressionReporting makes of them: an event in
 * the TrackingManager queue and a JSON record posted to the backend. The fixture installs scripted
 * device facts, mediation and transport before it starts DeviceInfo and TrackingManager, then
 * attaches an ImpressionListener. An impression runs from the mediation through the listener to
 * Report, which also moves the listener's counters. Events can be read straight after a
 * main-channel impression, whereas the tests step the world before they look for records.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/crypto/Base64.h"
#include "engine/net/HttpClient.h"
#include "engine/net/ScriptedTransport.h"
#include "engine/platform-doubles/ScriptedAdMediation.h"
#include "engine/platform-doubles/ScriptedDeviceFacts.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ads/AdFormat.h"
#include "engine/platform/ads/AdImpressionData.h"
#include "engine/storage/Settings.h"
#include "engine/testing/TestWorld.h"
#include "game/ads/ImpressionReporting.h"
#include "game/sdk/DeviceInfo.h"
#include "game/sdk/Utils.h"
#include "game/sdk/tracking/EventsDef.h"
#include "game/sdk/tracking/TrackingManager.h"

namespace Kavora {
namespace {

using Engine::ScriptedTransport;
using SDK::EventsDef;
using SDK::TrackingManager;
using ::testing::ElementsAre;

// The scripted answer and the filter in Records both match this exact string. It begins with the
// base that the fixture encodes into apiURL, so the two must change together.
constexpr const char* kImpressionUrl = "https://backend.test/v1/tracking/impression";

// Holds the ad formats' counters and request timers as the ad orchestration does, with the
// handler subscribed to both impression channels of the SDK.
class ImpressionListener : public Engine::Component {
public:
    std::string bannerUnit = "banner-1";
    std::string interstitialUnit = "inter-1";
    std::string rewardedUnit = "video-1";
    double banReqTimer = 0.0;
    double intReqTimer = 0.0;
    double rvReqTimer = 0.0;
    std::int32_t banCount = 0;
    std::int32_t intCount = 0;
    std::int32_t rvCount = 0;

    void Listen(Engine::AdMediationSdk& sdk) {
        sdk.OnImpressionTracked.Subscribe(this, &ImpressionListener::OnImpressionTrackedEvent);
        sdk.OnImpressionTrackedInBackground.Subscribe(this, &ImpressionListener::OnImpressionTrackedEvent);
    }

    void OnImpressionTrackedEvent(const std::string& adUnitId, const Engine::AdImpressionData& data) {
        // Rebuilt for each impression so that the present unit ids and request times go in. The
        // counts are bound to this listener's fields: an increment made by Report is what the
        // tests read back from them.
        const ImpressionReporting::Format formats[] = {
            {bannerUnit, banReqTimer, banCount, EventsDef::IMPRESSION_BANNER},
            {interstitialUnit, intReqTimer, intCount, EventsDef::IMPRESSION_INTERSTITIAL},
            {rewardedUnit, rvReqTimer, rvCount, EventsDef::IMPRESSION_REWARDED},
        };
        ImpressionReporting::Report(adUnitId, data, formats, GetWorld().GetTime().SteadyTime());
    }
};

// The device knows its advertising id ("gaid-5") and backend id ("kv-77"); the backend answers
// every impression 200.
class ImpressionReportingTest : public ::testing::Test {
protected:
    ImpressionReportingTest() {
        Engine::Platform& platform = Engine::Platform::Of(World());
        auto scriptedFacts = std::make_unique<Engine::ScriptedDeviceFacts>();
        scriptedFacts->advertisingIdSupported = true;
        // Taken before the pointer is moved into the platform. The move changes the owner but not
        // the object's address, so the reference can still deliver the advertising id after
        // DeviceInfo has started.
        Engine::ScriptedDeviceFacts& facts = *scriptedFacts;
        platform.SetFacts(std::move(scriptedFacts));
        auto scriptedAds = std::make_unique<Engine::ScriptedAdMediation>(World().MainThread());
        ads = scriptedAds.get();
        platform.SetAds(std::move(scriptedAds));
        http = &Engine::HttpClient::Of(World()).UseTransport(std::make_unique<ScriptedTransport>());
        http->SetAnswer(kImpressionUrl, ScriptedTransport::Answer::Text(200, R"({"status":"ok"})"));

        World().GetSettings().SetString("KVUID", "kv-77");
        DeviceInfo::Instance().Init({});
        facts.AnswerAdvertisingId({"gaid-5", true, ""});

        GameInfo gameInfo;
        gameInfo.apiURL = Engine::Base64::Encode("https://backend.test/v1/");
        gameInfo.trackingEventAPI = "tracking/event";
        gameInfo.kavoraToken = "tok";
        tracking = TrackingManager::Instance();
        tracking->Initialize(gameInfo);

        listener = &World().CreateObject("AdMediation").AddComponent<ImpressionListener>();
        listener->Listen(*ads);
        ads->LoadPlugins(Engine::AdFormat::Banner, {listener->bannerUnit});
        ads->LoadPlugins(Engine::AdFormat::Interstitial, {listener->interstitialUnit});
        ads->LoadPlugins(Engine::AdFormat::RewardedVideo, {listener->rewardedUnit});
        test.Step();
    }

    Engine::World& World() { return test.GetWorld(); }
    double Now() { return World().GetTime().SteadyTime(); }

    // (name, value, level) of every queued event.
    std::vector<std::string> Events() const {
        std::vector<std::string> events;
        for (const SDK::TrackingEvent& event : tracking->Queue()) {
            // An absent value or level gets a marker of its own, so it cannot pass for an empty
            // string or a zero.
            events.push_back(event.eventName.value_or("") + " " + event.value.value_or("<none>") + " " +
                             event.level.value_or("<none>"));
        }
        return events;
    }

    std::vector<nlohmann::ordered_json> Records() const {
        std::vector<nlohmann::ordered_json> records;
        for (const auto& request : http->Sent()) {
            if (request.url == kImpressionUrl) {
                // ordered_json keeps the members in the order they were sent, where plain json
                // would sort them by name; the member check in the revenue record test depends on
                // that.
                records.push_back(nlohmann::ordered_json::parse(request.BodyText()));
            }
        }
        return records;
    }

    // Revenue alone is enough for a record to go out, unlike the wholly empty data of the
    // empty-impression test.
    static Engine::AdImpressionData Revenue(double revenue) {
        Engine::AdImpressionData data;
        data.publisherRevenue = revenue;
        return data;
    }

    Engine::Testing::TestWorld test;
    // This pointer and the next three own nothing: the platform and HttpClient took over the
    // mediation and the transport, and the listener belongs to an object in the test world.
    Engine::ScriptedAdMediation* ads = nullptr;
    ScriptedTransport* http = nullptr;
    TrackingManager* tracking = nullptr;
    ImpressionListener* listener = nullptr;
};

TEST_F(ImpressionReportingTest, AnImpressionSendsItsFormatsEventWithTheSecondsSinceTheRequestAndTheCount) {
    listener->banReqTimer = Now();
    test.Clock().Sleep(12.0);
    // Twelve seconds after the request and with no banner counted before, the event carries 12 and
    // 0. The level is the count before this impression; banCount is 1 afterwards.
    ads->Impression("banner-1", Revenue(0.01));
    EXPECT_EQ(listener->banCount, 1);

    listener->banReqTimer = Now();
    test.Clock().Sleep(75.0);  // whole seconds, past the minute too
    ads->Impression("banner-1", Revenue(0.01));

    listener->intReqTimer = Now() - 3.0;
    ads->Impression("inter-1", Revenue(0.02));
    // 59.5 seconds are expected as 59: the fraction is cut off, not rounded up.
    listener->rvReqTimer = Now() - 59.5;
    ads->Impression("video-1", Revenue(0.03));
    EXPECT_THAT(Events(), ElementsAre("impression_banner 12 0", "impression_banner 75 1",
                                      "impression_interstitial 3 0", "impression_rewarded_video 59 0"));
    EXPECT_EQ(listener->banCount, 2);
    EXPECT_EQ(listener->intCount, 1);
    EXPECT_EQ(listener->rvCount, 1);

    // An ad unit of no format, or none: no event and no counter moves, the record still goes.
    ads->LoadPlugins(Engine::AdFormat::Banner, {"banner-2"});
    // The mediation knows banner-2 as a banner, but it equals none of the listener's three unit
    // ids. The unit id therefore decides the format, not the format under which the unit was
    // loaded.
    ads->Impression("banner-2", Revenue(0.04));
    ads->Impression("", Revenue(0.05));
    EXPECT_EQ(Events().size(), 4u);
    EXPECT_EQ(listener->banCount, 2);
    test.Step();
    // Six impressions with revenue give six records: two for banner-1, one each for inter-1,
    // video-1, banner-2 and the empty id.
    EXPECT_EQ(Records().size(), 6u);
}

TEST_F(ImpressionReportingTest, TheRevenueRecordCarriesTheImpressionAndTheDevice) {
    Engine::AdImpressionData data;
    data.adUnitName = "Home banner";
    data.adUnitFormat = "Banner";
    data.currency = "USD";
    data.publisherRevenue = 0.0012;
    data.country = "US";
    data.precision = "estimated";
    data.networkName = "NetworkA";
    data.networkPlacementId = "place-9";
    // Set so that the member list below proves this field stays out of the record.
    data.impressionId = "not sent";
    ads->Impression("banner-1", data);
    test.Step();

    const auto records = Records();
    ASSERT_EQ(records.size(), 1u);
    const nlohmann::ordered_json& record = records[0];
    std::vector<std::string> members;
    for (const auto& [name, value] : record.items()) {
        members.push_back(name);
    }
    // ElementsAre compares order as well as content, so adding, dropping or moving a member of the
    // record fails here.
    EXPECT_THAT(members, ElementsAre("adUnitId", "adUnitName", "adUnit", "currency", "revenue", "adNetwork",
                                     "placement", "adgroupPriority", "country", "precision", "impressions",
                                     "date", "timestamp", "advertisingId", "advertisingIdType", "userId",
                                     "mediation", "platform", "bundleId"));
    EXPECT_EQ(record["adUnitId"], "banner-1");
    EXPECT_EQ(record["adUnitName"], "Home banner");
    EXPECT_EQ(record["adUnit"], "Banner");
    EXPECT_EQ(record["currency"], "USD");
    EXPECT_EQ(record["revenue"], 0.0012);
    EXPECT_EQ(record["adNetwork"], "NetworkA");
    EXPECT_EQ(record["placement"], "place-9");
    // No priority was set in the data, and the record then says -1; the check with a priority of 3
    // shows a set value passing through.
    EXPECT_EQ(record["adgroupPriority"], -1);
    // The country goes in as "US" and is sent in lower case.
    EXPECT_EQ(record["country"], "us");
    EXPECT_EQ(record["precision"], "estimated");
    EXPECT_EQ(record["impressions"], 1);
    EXPECT_EQ(record["date"], "");
    // The record was stamped earlier than the time read here, so the two can only be compared
    // within a tolerance.
    EXPECT_NEAR(record["timestamp"].get<double>(), static_cast<double>(Utils::GetTimeStamp()), 5000.0);
    EXPECT_EQ(record["advertisingId"], "gaid-5");
    EXPECT_EQ(record["advertisingIdType"], "");
    EXPECT_EQ(record["userId"], "kv-77");
    EXPECT_EQ(record["mediation"], "standin");
    EXPECT_EQ(record["platform"], "android");
    EXPECT_EQ(record["bundleId"], World().Identity().packageId);

    Engine::AdImpressionData priority;
    priority.adGroupPriority = 3;
    EXPECT_EQ(ImpressionReporting::MakeRecord("x", priority).adgroupPriority, 3);
    EXPECT_EQ(ImpressionReporting::MakeRecord("x", priority).revenue, 0.0);
}

TEST_F(ImpressionReportingTest, AnEmptyImpressionStillSendsTheEventButNoRecord) {
    ads->Impression("video-1", Engine::AdImpressionData{});
    // Several frames pass so that a record sent late would still be caught by the empty check.
    test.Step(3);
    EXPECT_EQ(Events().size(), 1u);
    EXPECT_EQ(listener->rvCount, 1);
    EXPECT_TRUE(Records().empty());
}

TEST_F(ImpressionReportingTest, EachImpressionIsReportedOnceWhicheverChannelItCameOn) {
    ads->Impression("banner-1", Revenue(0.01));
    EXPECT_EQ(Events().size(), 1u);

    // The last argument selects the background channel, so the event count must stay at 1 until a
    // frame has run.
    ads->Impression("inter-1", Revenue(0.02), true);
    EXPECT_EQ(Events().size(), 1u);  // handed to the main thread at the next frame
    test.Step(5);
    // The listener is subscribed to both channels, and the exact list shows that neither
    // impression was handled twice. Both levels are 0 because each format has its own counter.
    EXPECT_THAT(Events(), ElementsAre("impression_banner 0 0", "impression_interstitial 0 0"));
    EXPECT_EQ(Records().size(), 2u);
}

}  // namespace
}  // namespace Kavora

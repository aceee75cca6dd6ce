#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/testing/TestWorld.h"
#include "game/sdk/DeviceInfo.h"
#include "game/sdk/GameInfo.h"
#include "game/sdk/Utils.h"
#include "game/sdk/tracking/TrackingManager.h"
#include "game/testing/ExpectedRequest.h"
#include "game/testing/StandinFixture.h"

namespace Kavora::SDK {
namespace {

constexpr const char* kToken = "integration-token-5e2a";

// TrackingManager against a running backend stand-in over the real network transport, with the
// desktop platform stand-ins; faults are switched on and off through the stand-in's admin endpoint.
class TrackingManagerStandinTest : public Testing::StandinFixture {
protected:
    TrackingManagerStandinTest() : StandinFixture(kToken) {
        gameInfo.trackingEventAPI = "tracking/event";
        gameInfo.buildNumber = "7";
        gameInfo.buildVersion = "0.9.1";
        DeviceInfo::Instance().Init({});
        tracking = TrackingManager::Instance();
        tracking->Initialize(gameInfo);
        test.Step();
    }

    // An empty queue alone is not enough: a batch leaves the queue when its request starts, and
    // may still come back if it fails.
    bool Idle() const {
        return tracking->Queue().empty() && !tracking->IsSendingEvent() && !tracking->IsCountingDown();
    }

    // The fault is pasted in as raw JSON, so it must be an object or the word null, which leaves
    // the endpoint without a fault.
    void SetFault(const std::string& endpoint, const std::string& fault) {
        Admin("POST", "admin/endpoints/" + endpoint, R"({"fault":)" + fault + "}");
    }

    // How often the stand-in took each event value in a batch it answered 200.
    std::map<std::string, int> Delivered() {
        // Failed batches must be well formed and carry a valid token too; they are checked before
        // being skipped.
        std::map<std::string, int> delivered;
        for (const auto& record : Received("trackingEvent")) {
            EXPECT_EQ(record["verdict"], "ok") << record["body"];
            EXPECT_EQ(record["token"], "valid");
            if (record["status"] != 200) {
                continue;
            }
            const auto body = nlohmann::json::parse(record["body"].get<std::string>());
            for (const auto& event : body["subMessages"]) {
                ++delivered[event["value"].get<std::string>()];
            }
        }
        return delivered;
    }

    // Event batches the stand-in did not answer 200 (its faults).
    int FailedRequests() {
        int failed = 0;
        for (const auto& record : Received("trackingEvent")) {
            failed += record["status"] == 200 ? 0 : 1;
        }
        return failed;
    }
    // The count is the total since the test began, not since the call. The time limit is real
    // time, and the records are read once more after it.
    bool WaitForFailedRequests(int count) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(40);
        while (FailedRequests() < count && std::chrono::steady_clock::now() < end) {
            StepFrames(30);
        }
        return FailedRequests() >= count;
    }

    // Values run from prefix1 to prefixN, matching Numbered. The frames between two events let
    // batches go out while later events still arrive.
    void Send(const std::string& prefix, int count) {
        for (int i = 1; i <= count; ++i) {
            tracking->SendEvent("integration", prefix + std::to_string(i));
            StepFrames(7);
        }
    }

    static std::vector<std::string> Numbered(const std::string& prefix, int count) {
        std::vector<std::string> values;
        for (int i = 1; i <= count; ++i) {
            values.push_back(prefix + std::to_string(i));
        }
        return values;
    }

    TrackingManager* tracking = nullptr;
};

// Comparing whole maps catches a lost event, a repeated one and a stray value alike. With at most
// five events a batch, 23 events take at least five requests.
TEST_F(TrackingManagerStandinTest, AHealthyBackendReceivesEveryEventExactlyOnce) {
    ASSERT_GT(standin.Port(), 0);
    tracking->SetKVUID("kv-integration");
    Send("h", 23);
    ASSERT_TRUE(StepUntil([&] { return Idle(); }));

    const auto records = Received("trackingEvent");
    for (const auto& record : records) {
        EXPECT_EQ(record["status"], 200);
    }
    std::map<std::string, int> expected;
    for (const std::string& value : Numbered("h", 23)) {
        expected[value] = 1;
    }
    EXPECT_EQ(Delivered(), expected);
}

TEST_F(TrackingManagerStandinTest, ABackendThatFailsAndRecoversWithinTheRunLosesNoEvent) {
    ASSERT_GT(standin.Port(), 0);
    tracking->SetKVUID("kv-integration");

    // Each fault is switched off only once it has struck as often as set, however slowly a loaded
    // machine runs the sends.
    SetFault("trackingEvent", R"({"kind":"status","status":500,"failFirst":3})");
    Send("a", 8);
    // Three 500s make the total 3; the two resets that follow bring it to 5.
    ASSERT_TRUE(WaitForFailedRequests(3));
    SetFault("trackingEvent", R"({"kind":"reset","failFirst":2})");
    Send("b", 7);
    ASSERT_TRUE(WaitForFailedRequests(5));
    // Slower than the 5-second time-out of a batch: the request fails on our side.
    SetFault("trackingEvent", R"({"kind":"delay","delayMs":5500,"failFirst":1})");
    Send("c", 6);
    ASSERT_TRUE(StepUntil([&] { return test.Logged("0 - Send event Error: Request timeout"); },
                          std::chrono::seconds(40)));
    SetFault("trackingEvent", R"({"kind":"delay","delayMs":300})");
    Send("d", 4);
    ASSERT_TRUE(StepUntil([&] { return Idle(); }, std::chrono::seconds(40)));
    SetFault("trackingEvent", "null");
    Send("e", 2);
    ASSERT_TRUE(StepUntil([&] { return Idle(); }));

    const std::map<std::string, int> delivered = Delivered();
    const std::pair<std::string, int> sent[] = {{"a", 8}, {"b", 7}, {"c", 6}, {"d", 4}, {"e", 2}};
    for (const auto& [prefix, count] : sent) {
        for (const std::string& value : Numbered(prefix, count)) {
            EXPECT_TRUE(delivered.contains(value)) << value << " was lost";
        }
    }
    EXPECT_GE(FailedRequests(), 5);  // the 500s and the resets reached the stand-in and were retried
    EXPECT_TRUE(test.Logged("500 - Send event Error: "));
}

TEST_F(TrackingManagerStandinTest, AnImpressionIsRetriedUntilTheBackendTakesIt) {
    ASSERT_GT(standin.Port(), 0);
    // Two failures leave just the last of the three attempts to succeed.
    SetFault("trackingImpression", R"({"kind":"status","status":500,"failFirst":2})");
    TrackingImpressionEvent record;
    record.adUnitId = "banner-1";
    record.currency = "USD";
    record.revenue = 0.0012;
    record.country = "us";
    record.timestamp = static_cast<double>(Utils::GetTimeStamp());
    record.mediation = "standin";
    record.platform = "android";
    tracking->SendImpressionData(record);

    ASSERT_TRUE(StepUntil([&] { return Received("trackingImpression").size() >= 3; }));
    // Gives an unwanted fourth request time to show up before the records are compared.
    StepFrames(60);
    Testing::ExpectRequests(Received("trackingImpression"), {{.verdict = "ok", .status = 500},
                                                             {.verdict = "ok", .status = 500},
                                                             {.verdict = "ok", .status = 200}});
}

}  // namespace
}  // namespace Kavora::SDK

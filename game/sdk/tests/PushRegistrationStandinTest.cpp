/*
 * Runs the push registration end to end: the desktop push client supplies a token, the manager
 * posts it over the real transport, and the backend process records what it received. The test
 * then reads those records back over HTTP and compares them with the manager, the kept token file
 * and the device facts. Nothing here is immediate, so each wait steps the world until a condition
 * holds.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "backend/testing/StandinProcess.h"
#include "engine/crypto/Base64.h"
#include "engine/net/HttpRequest.h"
#include "engine/testing/TestWorld.h"
#include "game/sdk/DeviceInfo.h"
#include "game/sdk/GameInfo.h"
#include "game/sdk/PushNotificationManager.h"
#include "game/sdk/Utils.h"
#include "game/sdk/tests/StandinClient.h"

namespace Kavora {
namespace {

// The process and the game info get the same token, which is why the record can report it as
// "valid".
constexpr const char* kToken = "integration-token-5c07";

// The push registration over the desktop push client (a token kept in the data folder, delivered
// on its worker thread) and the real network transport, against a running backend stand-in.
class PushRegistrationStandinTest : public ::testing::Test {
protected:
    PushRegistrationStandinTest() : standin(test.DataFolder() / "standin.sqlite", kToken) {
        gameInfo.apiURL = Engine::Base64::Encode(standin.BaseUrl());
        gameInfo.kavoraToken = kToken;
    }

    bool StepUntil(const std::function<bool()>& done) { return client.StepUntil(done); }

    // The stand-in's records of the registration endpoint, once there is one.
    nlohmann::json Registrations() {
        // Each run of the outer condition sends a fresh request, because the manager may report
        // the registration as sent before the backend has recorded it. The inner wait keeps the
        // local request alive until it is done. Parsing without exceptions turns an unreadable
        // answer into a non-array, which means another try.
        nlohmann::json records;
        StepUntil([&] {
            Engine::HttpRequest request(standin.BaseUrl() + "admin/requests?endpoint=pushRegistration",
                                        "GET");
            Utils::Send(request);
            StepUntil([&] { return request.IsDone(); });
            records = nlohmann::json::parse(request.Text(), nullptr, false);
            return records.is_array() && !records.empty();
        });
        return records;
    }

    // Trailing line ends are removed so that the file compares equal to the token in memory. A
    // file that cannot be opened gives an empty string, which cannot match the non-empty token the
    // test requires.
    std::string KeptPushToken() const {
        std::ifstream in(test.DataFolder() / "push-token");
        std::stringstream text;
        text << in.rdbuf();
        std::string token = text.str();
        while (!token.empty() && (token.back() == '\n' || token.back() == '\r')) {
            token.pop_back();
        }
        return token;
    }

    // The order matters: standin is built from the data folder of test, so it must come after it,
    // and it is destroyed before it.
    Engine::Testing::TestWorld test;
    ::Kavora::Testing::StandinClient client{test};
    BackendStandin::Testing::StandinProcess standin;
    GameInfo gameInfo;
};

TEST_F(PushRegistrationStandinTest, TheTokenIsRegisteredOnceWithTheBackend) {
    ASSERT_GT(standin.Port(), 0);
    auto& manager =
        test.GetWorld().CreateObject("PushNotificationManager").AddComponent<PushNotificationManager>();
    manager.SetupInfo(gameInfo, "kv-standin-1");
    manager.OnInitializePushMessenger();
    ASSERT_TRUE(StepUntil([&] { return manager.IsRegistrationSent(); })) << "no token came";

    const nlohmann::json records = Registrations();
    ASSERT_TRUE(records.is_array());
    ASSERT_EQ(records.size(), 1u);
    const nlohmann::json& record = records[0];
    EXPECT_EQ(record["method"], "POST");
    EXPECT_EQ(record["path"], "/player/push/registration");
    EXPECT_EQ(record["token"], "valid");
    EXPECT_EQ(record["contentType"], "application/json");
    EXPECT_EQ(record["verdict"], "ok");
    EXPECT_EQ(record["status"], 200);

    // An ordered_json keeps members in the order received, where a plain json would sort them by
    // name and hide a change of order.
    const auto body = nlohmann::ordered_json::parse(record["body"].get<std::string>());
    EXPECT_EQ(body.dump(), record["body"].get<std::string>());  // compact, as sent
    std::vector<std::string> members;
    for (const auto& [name, value] : body.items()) {
        members.push_back(name);
    }
    EXPECT_EQ(members, (std::vector<std::string>{"token", "platform", "kvUid", "bundleId", "country"}));
    EXPECT_FALSE(manager.Token().empty());
    EXPECT_EQ(body["token"], manager.Token());
    EXPECT_EQ(body["token"], KeptPushToken());
    EXPECT_EQ(body["platform"], "FCM");
    EXPECT_EQ(body["kvUid"], "kv-standin-1");
    EXPECT_EQ(body["bundleId"], test.GetWorld().Identity().packageId);
    // The country depends on the machine running the test, so it is compared with DeviceInfo and
    // not with a fixed code.
    EXPECT_EQ(body["country"], DeviceInfo::Instance().Country());
    for (const Engine::LogEntry& entry : test.Logs()) {
        EXPECT_EQ(entry.message.find(kToken), std::string::npos) << entry.message;
    }
    EXPECT_THAT(test.Errors(), ::testing::IsEmpty());
}

}  // namespace
}  // namespace Kavora

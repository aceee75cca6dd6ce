#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/testing/TestWorld.h"
#include "game/sdk/DeviceInfo.h"
#include "game/sdk/GameInfo.h"
#include "game/sdk/PushNotificationManager.h"
#include "game/testing/ExpectedRequest.h"
#include "game/testing/StandinFixture.h"

namespace Kavora {
namespace {

constexpr const char* kToken = "integration-token-5c07";

// The push registration over the desktop push client (a token kept in the data folder, delivered
// on its worker thread) and the real network transport, against a running backend stand-in.
class PushRegistrationStandinTest : public Testing::StandinFixture {
protected:
    PushRegistrationStandinTest() : StandinFixture(kToken) {}

    // The stand-in's records of the registration endpoint, once there is one.
    nlohmann::json Registrations() {
        nlohmann::json records;
        // The result of the wait is dropped, so on a timeout the caller gets the last value
        // received, possibly null or empty, and has to check it.
        StepUntil([&] {
            records = Received("pushRegistration");
            return records.is_array() && !records.empty();
        });
        return records;
    }

    std::string KeptPushToken() const {
        std::ifstream in(test.DataFolder() / "push-token");
        std::stringstream text;
        text << in.rdbuf();
        std::string token = text.str();
        // Strips line ends only, so "abc\r\n" becomes "abc" in two passes; a missing file gives an
        // empty string.
        while (!token.empty() && (token.back() == '\n' || token.back() == '\r')) {
            token.pop_back();
        }
        return token;
    }
};

TEST_F(PushRegistrationStandinTest, TheTokenIsRegisteredOnceWithTheBackend) {
    ASSERT_GT(standin.Port(), 0);
    auto& manager =
        test.GetWorld().CreateObject("PushNotificationManager").AddComponent<PushNotificationManager>();
    manager.SetupInfo(gameInfo, "kv-standin-1");
    manager.OnInitializePushMessenger();
    ASSERT_TRUE(StepUntil([&] { return manager.IsRegistrationSent(); })) << "no token came";

    const nlohmann::json records = Registrations();
    // A fatal failure in the helper must end the test here, because indexing records[0] on an
    // empty const array is undefined.
    ASSERT_NO_FATAL_FAILURE(Testing::ExpectRequests(
        records, {{.method = "POST",
                   .path = "/player/push/registration",
                   .token = "valid",
                   .contentType = "application/json",
                   .verdict = "ok",
                   .status = 200,
                   .members = {"token", "platform", "kvUid", "bundleId", "country"}}}));
    const auto body = nlohmann::json::parse(records[0]["body"].get<std::string>());
    // Without this check, an empty token and a missing file would compare equal below.
    EXPECT_FALSE(manager.Token().empty());
    EXPECT_EQ(body["token"], manager.Token());
    EXPECT_EQ(body["token"], KeptPushToken());
    EXPECT_EQ(body["platform"], "FCM");
    EXPECT_EQ(body["kvUid"], "kv-standin-1");
    EXPECT_EQ(body["bundleId"], test.GetWorld().Identity().packageId);
    EXPECT_EQ(body["country"], DeviceInfo::Instance().Country());
    for (const Engine::LogEntry& entry : test.Logs()) {
        EXPECT_EQ(entry.message.find(kToken), std::string::npos) << entry.message;
    }
    EXPECT_THAT(test.Errors(), ::testing::IsEmpty());
}

}  // namespace
}  // namespace Kavora

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/storage/Settings.h"
#include "engine/testing/TestWorld.h"
#include "game/sdk/DeviceInfo.h"
#include "game/sdk/GameInfo.h"
#include "game/sdk/Utils.h"
#include "game/testing/ExpectedRequest.h"
#include "game/testing/StandinFixture.h"

namespace Kavora {
namespace {

constexpr const char* kToken = "integration-token-81d4";

// The device authenticates against a running backend stand-in over the real network transport
// (libcurl), in a test world with its own data folder and the desktop platform stand-ins.
class DeviceInfoStandinTest : public Testing::StandinFixture {
protected:
    DeviceInfoStandinTest() : StandinFixture(kToken) { gameInfo.playerAuthAPI = "player/auth"; }

    // An empty string means that the callback came without an id; no value means that it never
    // came, which is also recorded as a failure.
    std::optional<std::string> Authenticate() {
        std::optional<std::string> result;
        test.GetWorld().StartTask(
            DeviceInfo::Instance().RequestingKVUID(gameInfo, [&](std::string id) { result = id; }));
        EXPECT_TRUE(StepUntil([&] { return result.has_value(); })) << "the authentication never ended";
        return result;
    }
};

TEST_F(DeviceInfoStandinTest, TheIdIsObtainedStoredAndTheRequestFollowsTheConventions) {
    ASSERT_GT(standin.Port(), 0);
    DeviceInfo& device = DeviceInfo::Instance();
    device.Init({});
    // Nothing is stored yet, which is why the request below must carry an empty kvUid.
    ASSERT_EQ(device.KVUID(), "");

    const std::optional<std::string> id = Authenticate();
    ASSERT_TRUE(id.has_value());
    EXPECT_THAT(*id, ::testing::MatchesRegex("kv[0-9a-f]{16}"));
    EXPECT_EQ(device.KVUID(), *id);
    EXPECT_EQ(test.GetWorld().GetSettings().GetString("KVUID"), *id);

    const nlohmann::json records = Received("auth");
    // A fatal failure inside a helper only leaves the helper; the wrapper ends the test before
    // records[0] is read.
    ASSERT_NO_FATAL_FAILURE(Testing::ExpectRequests(
        records, {{.method = "POST",
                   .path = "/player/auth",
                   .token = "valid",
                   .contentType = "application/json",
                   .verdict = "ok",
                   .status = 200,
                   .members = {"advertisingId", "developerDeviceId", "bundleId", "platform", "country",
                               "device", "osVersion", "kvUid", "facebookId"}}}));
    // The record holds the body as a string, so it needs a parse of its own.
    const auto body = nlohmann::json::parse(records[0]["body"].get<std::string>());
    EXPECT_EQ(body["developerDeviceId"], device.DeveloperDeviceID());
    EXPECT_EQ(body["bundleId"], test.GetWorld().Identity().packageId);
    EXPECT_EQ(body["platform"], "Android");
    EXPECT_EQ(body["kvUid"], "");

    // Loopback plain http is allowed without a warning; the token is never logged.
    for (const Engine::LogEntry& entry : test.Logs()) {
        EXPECT_EQ(entry.message.find(kToken), std::string::npos) << entry.message;
        EXPECT_EQ(entry.message.find("not https"), std::string::npos) << entry.message;
    }
}

TEST_F(DeviceInfoStandinTest, BrokenAnswersLeaveNoIdStored) {
    ASSERT_GT(standin.Port(), 0);
    DeviceInfo::Instance().Init({});

    Admin("POST", "admin/endpoints/auth", R"({"fault":{"kind":"garbage"}})");
    EXPECT_EQ(Authenticate(), "");
    // The garbage arrives with status 200, so it is logged as an answer and not as an error.
    EXPECT_TRUE(test.Logged("[Kavora]200Authen response - Message: "));

    Admin("POST", "admin/endpoints/auth", R"({"fault":{"kind":"reset"}})");
    EXPECT_EQ(Authenticate(), "");
    // A reset connection has no HTTP status; the line carries 0 instead.
    EXPECT_TRUE(test.Logged("[Kavora]0 - Authen Error with message: "));

    // The null fault lifts the reset set above, so this answer reaches the device as written.
    Admin("POST", "admin/endpoints/auth", R"({"answer":{"status":200,"json":{"kvuid":null}},"fault":null})");
    EXPECT_EQ(Authenticate(), "");
    EXPECT_TRUE(test.Logged(R"([Kavora]200Authen response - Message: {"kvuid":null})"));
    EXPECT_FALSE(test.GetWorld().GetSettings().HasKey("KVUID"));
    EXPECT_EQ(Received("auth").size(), 3u);
}

}  // namespace
}  // namespace Kavora

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "backend/testing/StandinProcess.h"
#include "engine/crypto/Base64.h"
#include "engine/net/HttpRequest.h"
#include "engine/storage/Settings.h"
#include "engine/testing/TestWorld.h"
#include "game/sdk/DeviceInfo.h"
#include "game/sdk/GameInfo.h"
#include "game/sdk/Utils.h"
#include "game/sdk/tests/StandinClient.h"

namespace Kavora {
namespace {

constexpr const char* kToken = "integration-token-81d4";

// The device authenticates against a running backend stand-in over the real network transport
// (libcurl), in a test world with its own data folder and the desktop platform stand-ins.
class DeviceInfoStandinTest : public ::testing::Test {
protected:
    DeviceInfoStandinTest() : standin(test.DataFolder() / "standin.sqlite", kToken) {
        gameInfo.apiURL = Engine::Base64::Encode(standin.BaseUrl());
        gameInfo.playerAuthAPI = "player/auth";
        gameInfo.kavoraToken = kToken;
    }

    bool StepUntil(const std::function<bool()>& done) { return client.StepUntil(done); }

    // No value means the callback did not come in time; an empty string means that it came without
    // an id.
    std::optional<std::string> Authenticate() {
        std::optional<std::string> result;
        test.GetWorld().StartTask(
            DeviceInfo::Instance().RequestingKVUID(gameInfo, [&](std::string id) { result = id; }));
        EXPECT_TRUE(StepUntil([&] { return result.has_value(); })) << "the authentication never ended";
        return result;
    }

    // An admin request to the stand-in, through the engine's own HTTP client; its JSON answer.
    nlohmann::json Admin(const std::string& method, const std::string& path, const std::string& body = "") {
        return client.Admin(standin.BaseUrl(), method, path, body);
    }

    // test has to stay before client and standin: members are constructed in declaration order,
    // and both of these use it.
    Engine::Testing::TestWorld test;
    ::Kavora::Testing::StandinClient client{test};
    BackendStandin::Testing::StandinProcess standin;
    GameInfo gameInfo;
};

TEST_F(DeviceInfoStandinTest, TheIdIsObtainedStoredAndTheRequestFollowsTheConventions) {
    ASSERT_GT(standin.Port(), 0);
    DeviceInfo& device = DeviceInfo::Instance();
    device.Init({});
    ASSERT_EQ(device.KVUID(), "");

    const std::optional<std::string> id = Authenticate();
    ASSERT_TRUE(id.has_value());
    EXPECT_THAT(*id, ::testing::MatchesRegex("kv[0-9a-f]{16}"));
    EXPECT_EQ(device.KVUID(), *id);
    EXPECT_EQ(test.GetWorld().GetSettings().GetString("KVUID"), *id);

    const nlohmann::json records = Admin("GET", "admin/requests?endpoint=auth");
    ASSERT_TRUE(records.is_array());
    ASSERT_EQ(records.size(), 1u);
    const nlohmann::json& record = records[0];
    EXPECT_EQ(record["method"], "POST");
    EXPECT_EQ(record["path"], "/player/auth");
    EXPECT_EQ(record["token"], "valid");
    EXPECT_EQ(record["contentType"], "application/json");
    EXPECT_EQ(record["verdict"], "ok");
    EXPECT_EQ(record["status"], 200);
    // The recorded body is JSON text inside a JSON string, so it is parsed separately.
    // ordered_json keeps the members in the order sent, where plain json would sort them by name
    // and make the order check below meaningless.
    const auto body = nlohmann::ordered_json::parse(record["body"].get<std::string>());
    EXPECT_EQ(body.dump(), record["body"].get<std::string>());  // compact, as sent
    std::vector<std::string> members;
    for (const auto& [name, value] : body.items()) {
        members.push_back(name);
    }
    EXPECT_EQ(members, (std::vector<std::string>{"advertisingId", "developerDeviceId", "bundleId", "platform",
                                                 "country", "device", "osVersion", "kvUid", "facebookId"}));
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
    EXPECT_TRUE(test.Logged("[Kavora]200Authen response - Message: "));

    // With the connection reset there is no HTTP status, so the log line shows 0.
    Admin("POST", "admin/endpoints/auth", R"({"fault":{"kind":"reset"}})");
    EXPECT_EQ(Authenticate(), "");
    EXPECT_TRUE(test.Logged("[Kavora]0 - Authen Error with message: "));

    // Sets an answer and clears the fault in one call. The status is 200, yet a null kvuid counts
    // as no id.
    Admin("POST", "admin/endpoints/auth", R"({"answer":{"status":200,"json":{"kvuid":null}},"fault":null})");
    EXPECT_EQ(Authenticate(), "");
    EXPECT_TRUE(test.Logged(R"([Kavora]200Authen response - Message: {"kvuid":null})"));
    // After three failed runs the key is absent, not present with an empty value.
    EXPECT_FALSE(test.GetWorld().GetSettings().HasKey("KVUID"));
    // Three runs made three records: the reset request was recorded too, and no run was tried
    // again.
    EXPECT_EQ(Admin("GET", "admin/requests?endpoint=auth").size(), 3u);
}

}  // namespace
}  // namespace Kavora

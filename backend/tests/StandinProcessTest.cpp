/*
 * Starts the real backend-standin process for each test and talks to it over HTTP, as the game
 * would. A test sends game requests, then reads back through /admin/requests what the server
 * stored and how it judged them, or first changes an endpoint through /admin/endpoints to inject a
 * fault. Each test has its own process, port and database folder, so record counts and faults
 * start afresh.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include "backend/testing/StandinProcess.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace BackendStandin {
namespace {

using ::testing::HasSubstr;
using namespace std::chrono_literals;

// Serves both as the server's expected token and as the text searched for in the database files,
// so it must not occur there for another reason.
constexpr const char* kToken = "test-token-5f2c";

// Compared byte for byte with the stored body, so its layout and member order matter.
const std::string kAuthBody =
    R"({"advertisingId":"","developerDeviceId":"dev-1","bundleId":"com.quorvel.puzzleparade","platform":"Android",)"
    R"("country":"DE","device":"Desk","osVersion":"Linux 6","kvUid":"","facebookId":""})";

using Testing::StandinProcess;

// The members depend on their declaration order: the folder must exist before the process opens
// its database there, and the process must have reported its port before the client is built.
class StandinProcessTest : public ::testing::Test {
protected:
    // The read timeout turns a server that stops answering into a failed request after five
    // seconds instead of a hung test.
    StandinProcessTest() : client("127.0.0.1", standin.Port()) { client.set_read_timeout(5, 0); }
    ~StandinProcessTest() override {
        std::error_code ignored;
        // The overload with an error code reports a failed removal there instead of throwing out
        // of the destructor.
        std::filesystem::remove_all(folder, ignored);
    }

    // Static because it runs as a member initializer, before the fixture is complete. The random
    // number keeps tests running at the same time out of each other's folder.
    static std::filesystem::path MakeFolder() {
        std::random_device device;
        auto path = std::filesystem::temp_directory_path() / ("pp-standin-" + std::to_string(device()));
        std::filesystem::create_directories(path);
        return path;
    }

    httplib::Result PostAuth(const httplib::Headers& headers, const std::string& type = "application/json") {
        return client.Post("/player/auth", headers, kAuthBody, type.c_str());
    }
    httplib::Headers WithToken() const { return {{"Kavora-Token", kToken}}; }

    // Gives a null JSON value when no response arrives. Its size is 0, so a caller's size check
    // fails instead of the test crashing; a body that is not JSON throws.
    nlohmann::json Admin(const std::string& path) {
        const auto result = client.Get(path.c_str());
        return result ? nlohmann::json::parse(result->body) : nlohmann::json();
    }
    // The assertions leave only this helper, so the calling test carries on after a failure here,
    // with the failure recorded.
    void SetEndpoint(const std::string& name, const nlohmann::json& config) {
        const auto result =
            client.Post(("/admin/endpoints/" + name).c_str(), config.dump(), "application/json");
        ASSERT_TRUE(result);
        ASSERT_EQ(result->status, 200) << result->body;
    }

    std::filesystem::path folder = MakeFolder();
    // The last argument makes an unclean exit after SIGTERM fail the test when the fixture is
    // destroyed.
    StandinProcess standin{folder / "requests.sqlite", kToken, true};
    httplib::Client client;
};

TEST_F(StandinProcessTest, AuthenticationIsAnsweredJudgedAndStored) {
    EXPECT_THAT(standin.FirstLine(), ::testing::MatchesRegex("listening on 127\\.0\\.0\\.1:[0-9]+"));

    const auto accepted = PostAuth(WithToken());
    ASSERT_TRUE(accepted);
    EXPECT_EQ(accepted->status, 200);
    EXPECT_THAT(accepted->body, ::testing::MatchesRegex(R"(\{"kvuid":"kv[0-9a-f]{16}"\})"));
    const auto again = PostAuth(WithToken());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->body, accepted->body);  // one id per device

    const auto noToken = PostAuth({});
    ASSERT_TRUE(noToken);
    EXPECT_EQ(noToken->status, 401);
    const auto wrongType = PostAuth(WithToken(), "text/plain");
    ASSERT_TRUE(wrongType);
    EXPECT_EQ(wrongType->status, 400);
    const auto tokenOnGet = client.Get("/files/config/standin-default.json", WithToken());
    ASSERT_TRUE(tokenOnGet);
    EXPECT_EQ(tokenOnGet->status, 200);  // answered, but noted

    // The admin calls are not stored themselves: the five records are the two accepted logins, the
    // one without a token, the one with the wrong type and the GET, in the order sent.
    const nlohmann::json records = Admin("/admin/requests");
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[0]["endpoint"], "auth");
    EXPECT_EQ(records[0]["verdict"], "ok");
    EXPECT_EQ(records[0]["token"], "valid");
    EXPECT_EQ(records[0]["body"], kAuthBody);
    EXPECT_EQ(records[2]["token"], "absent");
    EXPECT_THAT(records[2]["verdict"].get<std::string>(), HasSubstr("no Kavora-Token"));
    EXPECT_EQ(records[2]["status"], 401);
    EXPECT_THAT(records[3]["verdict"].get<std::string>(), HasSubstr("Content-Type"));
    EXPECT_EQ(records[4]["endpoint"], "configFile");
    EXPECT_THAT(records[4]["verdict"].get<std::string>(), HasSubstr("GET carries"));
    // Filtering on auth drops the GET, and "after" excludes the given id itself, so records 2 and
    // 3 remain of the five.
    EXPECT_EQ(
        Admin("/admin/requests?endpoint=auth&after=" + std::to_string(records[1]["id"].get<int>())).size(),
        2u);

    // The token itself is never kept.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // Every file in the folder is read as raw bytes, which also covers any side files SQLite
        // leaves beside the database.
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        EXPECT_EQ(bytes.find(kToken), std::string::npos) << entry.path().filename();
    }
}

TEST_F(StandinProcessTest, FaultFailsTheFirstRequestsThenTheEndpointRecovers) {
    // With failFirst 2, requests one and two get 503 and the third gets the normal answer, without
    // another admin call.
    SetEndpoint("auth", {{"fault", {{"kind", "status"}, {"status", 503}, {"failFirst", 2}}}});
    std::vector<int> statuses;
    for (int i = 0; i < 3; ++i) {
        const auto result = PostAuth(WithToken());
        ASSERT_TRUE(result);
        statuses.push_back(result->status);
    }
    EXPECT_THAT(statuses, ::testing::ElementsAre(503, 503, 200));

    const nlohmann::json records = Admin("/admin/requests?endpoint=auth");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0]["fault"], "status 503, first 2");
    EXPECT_EQ(records[1]["fault"], "status 503, first 2");
    // The fault is stored per request, so one that was answered normally has an empty text
    // although the endpoint still has a fault configured.
    EXPECT_EQ(records[2]["fault"], "");
    EXPECT_EQ(records[2]["verdict"], "ok");
}

TEST_F(StandinProcessTest, BrokenAnswersReachTheClientAsInjected) {
    SetEndpoint("auth", {{"fault", {{"kind", "garbage"}}}});
    const auto garbage = PostAuth(WithToken());
    ASSERT_TRUE(garbage);
    EXPECT_EQ(garbage->status, 200);
    // With exceptions switched off, the parser returns a discarded value for invalid JSON, which
    // is what the garbage body must give despite its status 200.
    EXPECT_TRUE(nlohmann::json::parse(garbage->body, nullptr, false).is_discarded());

    SetEndpoint("auth", {{"fault", {{"kind", "truncate"}}}});
    EXPECT_FALSE(PostAuth(WithToken()));  // the announced length never arrives

    SetEndpoint("auth", {{"fault", {{"kind", "reset"}}}});
    EXPECT_FALSE(PostAuth(WithToken()));

    // A null fault clears the previous one. The login after it also shows that the server survived
    // the broken connections.
    SetEndpoint("auth", {{"fault", nullptr}});
    const auto healthy = PostAuth(WithToken());
    ASSERT_TRUE(healthy);
    EXPECT_EQ(healthy->status, 200);
}

TEST_F(StandinProcessTest, ServesConfigurationThroughTheProxyAndThePromotionAssets) {
    // Must match the base the server puts before its own links, including the final slash.
    const std::string base = "http://127.0.0.1:" + std::to_string(standin.Port()) + "/";
    const auto config = client.Post("/game/config", WithToken(),
                                    R"({"bundleId":"b","kvUid":"k","platform":"Android","buildNumber":1})",
                                    "application/json");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->body, R"({"message":")" + base + R"(files/config/standin-default.json"})");

    // Without failFirst the fault stays on. The direct download then fails while the same file
    // through the proxy still arrives, so the game's fallback route can be tested separately.
    SetEndpoint("configFile", {{"fault", {{"kind", "status"}, {"status", 500}}}});
    const auto direct = client.Get("/files/config/standin-default.json");
    ASSERT_TRUE(direct);
    EXPECT_EQ(direct->status, 500);
    const auto proxied =
        client.Get(("/game/proxy?link=" + base + "files/config/standin-default.json").c_str());
    ASSERT_TRUE(proxied);
    EXPECT_EQ(proxied->status, 200);
    EXPECT_EQ(nlohmann::json::parse(proxied->body)["cfgId"], "standin-default");
    // Names under .invalid never resolve, so a 200 here can only come from the server's own files.
    // The second such host is not mapped and gives 404.
    const auto mapped =
        client.Get("/game/proxy?link=https://cdn.backend.invalid/config/standin-default.json");
    ASSERT_TRUE(mapped);
    EXPECT_EQ(mapped->status, 200);
    const auto foreign = client.Get("/game/proxy?link=https://elsewhere.invalid/x.json");
    ASSERT_TRUE(foreign);
    EXPECT_EQ(foreign->status, 404);

    const auto promos =
        client.Post("/player/promo/fetch/v2", WithToken(),
                    R"({"kvUid":"k","platform":"Android","bundleId":"b"})", "application/json");
    ASSERT_TRUE(promos);
    const auto list = nlohmann::json::parse(promos->body);
    ASSERT_EQ(list.size(), 2u);
    const std::string imageLink = list[0]["imageLink"];
    ASSERT_TRUE(imageLink.starts_with(base));
    // The client already holds host and port and wants a path, so the base is cut off and its
    // final slash put back in front.
    const auto picture = client.Get(("/" + imageLink.substr(base.size())).c_str());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->status, 200);
    // These are the first four bytes of the PNG signature; the escape ends at P, which is no hex
    // digit.
    EXPECT_TRUE(picture->body.starts_with("\x89PNG"));
    const std::string click = list[0]["clickedLink"];
    const auto tracked = client.Get(("/" + click.substr(base.size())).c_str());
    ASSERT_TRUE(tracked);
    EXPECT_EQ(tracked->status, 200);
    // Only the click link counts here; the promotion fetch and the picture are stored under other
    // endpoint names.
    EXPECT_EQ(Admin("/admin/requests?endpoint=trackingLink").size(), 1u);
}

}  // namespace
}  // namespace BackendStandin

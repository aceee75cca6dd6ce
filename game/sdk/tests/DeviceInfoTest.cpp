/*
 * Checks how the device gathers its facts, asks the backend for its id and keeps or refuses the
 * answer. Device facts, the native bridge and the network are scripted, so each test sets the
 * answers first, then calls Init, then starts the authentication as a task and steps the world.
 * Init must come before the authentication, as it loads the stored id and the facts that the
 * request carries. Log lines are compared as well, and the token must not appear in them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/crypto/Base64.h"
#include "engine/net/HttpClient.h"
#include "engine/net/ScriptedTransport.h"
#include "engine/platform-doubles/ScriptedDeviceFacts.h"
#include "engine/platform-doubles/ScriptedObjectBridge.h"
#include "engine/storage/Settings.h"
#include "engine/testing/TestWorld.h"
#include "game/sdk/DeviceInfo.h"
#include "game/sdk/Logger.h"
#include "game/testing/ScriptedPhone.h"

namespace Kavora {
namespace {

using Engine::BridgeResult;
using Engine::LogLevel;
using Engine::ScriptedObjectBridge;
using Engine::ScriptedTransport;
using Kind = ScriptedObjectBridge::CallKind;

constexpr const char* kHelperClass = "co.kavora.kavorasdk.AndroidSDK";
// The address that results from joining the fixture's apiURL and playerAuthAPI; an answer is
// scripted for exactly this one.
constexpr const char* kAuthUrl = "https://backend.test/v1/player/auth";
constexpr const char* kToken = "tok-3c9e-secret";

// A test world with scripted device facts, a scripted bridge whose native helper answers "fr",
// and a scripted network.
struct DeviceWorld {
    DeviceWorld() {
        // The client takes ownership of the transport; `http` only points to it and is valid as
        // long as the world is.
        http = &Engine::HttpClient::Of(test.GetWorld()).UseTransport(std::make_unique<ScriptedTransport>());
    }

    Engine::Testing::TestWorld test;
    // Built on the world of `test`, and the pointers below come from it, so the order of these
    // members matters.
    const Testing::ScriptedPhone phone{test.GetWorld()};
    Engine::ScriptedDeviceFacts* facts = &phone.Facts();
    ScriptedObjectBridge* bridge = &phone.Bridge();
    ScriptedTransport* http = nullptr;
};

// The build settings point at https://backend.test/v1/. No line of the log may hold the token.
class DeviceInfoTest : public ::testing::Test {
protected:
    DeviceInfoTest() : world(std::make_unique<DeviceWorld>()) {
        facts = world->facts;
        bridge = world->bridge;
        http = world->http;
        // The setting holds the address in Base64, while the request is expected to go to the
        // plain one.
        gameInfo.apiURL = Engine::Base64::Encode("https://backend.test/v1/");
        gameInfo.playerAuthAPI = "player/auth";
        gameInfo.kavoraToken = kToken;
    }

    // Makes the token check part of every test, on the world that is current when the test ends.
    ~DeviceInfoTest() override { ExpectNoTokenInTheLog(); }

    void ExpectNoTokenInTheLog() const {
        for (const Engine::LogEntry& entry : world->test.Logs()) {
            EXPECT_EQ(entry.message.find(kToken), std::string::npos)
                << "the token was logged: " << entry.message;
        }
    }

    static DeviceInfo& Device() { return DeviceInfo::Instance(); }

    // For a device without advertising id support, where Init calls back before it returns. That
    // is what allows the callback to hold a reference to the local counter.
    void InitWithoutAdvertisingId() {
        int calls = 0;
        Device().Init([&] { ++calls; });
        ASSERT_EQ(calls, 1);
    }

    // Runs one authentication to its end; the id it called back with, or none.
    std::optional<std::string> Authenticate(ScriptedTransport::Answer answer) {
        http->SetAnswer(kAuthUrl, std::move(answer));
        std::optional<std::string> result;
        world->test.GetWorld().StartTask(
            Device().RequestingKVUID(gameInfo, [&](std::string id) { result = id; }));
        // Enough steps for an answer scripted without a delay; the check below confirms that the
        // run has ended.
        world->test.Step(3);
        EXPECT_FALSE(Device().IsRequestingKVUID());
        return result;
    }

    // Held by pointer so that a test can replace the whole world.
    std::unique_ptr<DeviceWorld> world;
    // These three point into the world made by the constructor. A test that replaces `world` has
    // to go through the new one instead.
    Engine::ScriptedDeviceFacts* facts = nullptr;
    ScriptedObjectBridge* bridge = nullptr;
    ScriptedTransport* http = nullptr;
    GameInfo gameInfo;
};

TEST_F(DeviceInfoTest, InitWithoutAdvertisingIdCallsBackAtOnceAndOnlyOnce) {
    // Stored before Init, which is what reads it.
    world->test.GetWorld().GetSettings().SetString("KVUID", "kv-stored");
    int calls = 0;
    Device().Init([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Device().AdvertisingID(), "UNKNOWN");
    // An unsupported advertising id counts as limited tracking.
    EXPECT_EQ(Device().LimitedAdTrackingInteger(), 1);
    EXPECT_EQ(Device().Platform(), "Android");
    // The helper answers "fr"; the country is held in upper case.
    EXPECT_EQ(Device().Country(), "FR");
    EXPECT_EQ(Device().DeviceModel(), "Scripted Device");
    EXPECT_EQ(Device().OsVersion(), "Scripted OS 1.0");
    EXPECT_EQ(Device().DeveloperDeviceID(), facts->uniqueDeviceId);
    EXPECT_EQ(Device().KVUID(), "kv-stored");
    ASSERT_EQ(world->test.Logs().size(), 2u);
    EXPECT_EQ(world->test.Logs()[0].level, LogLevel::Info);
    EXPECT_EQ(world->test.Logs()[0].message, "[DeviceInfo]Start Getting Country");
    EXPECT_EQ(world->test.Logs()[1].message, "[DeviceInfo]Getting Country: FR");

    // A second Init neither calls back nor asks for the country again: both counts stay at 1.
    Device().Init([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(bridge->CountOf(Kind::Method, kHelperClass, "GetCountryCode"), 1);
}

TEST_F(DeviceInfoTest, AdvertisingIdAnswerCallsBackLater) {
    facts->advertisingIdSupported = true;
    int calls = 0;
    Device().Init([&] { ++calls; });
    EXPECT_EQ(calls, 0);
    // The answer's members are the id, whether tracking is allowed, and an error text. The integer
    // checked below is the reverse of the flag: allowed gives 0.
    facts->AnswerAdvertisingId({"ad-77", true, ""});
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Device().AdvertisingID(), "ad-77");
    EXPECT_EQ(Device().LimitedAdTrackingInteger(), 0);
    EXPECT_TRUE(world->test.Errors().empty());
}

TEST_F(DeviceInfoTest, AdvertisingIdErrorIsLoggedAndTheIdKept) {
    facts->advertisingIdSupported = true;
    int calls = 0;
    Device().Init([&] { ++calls; });
    // An error does not hold back the callback, and the id that came with it is still taken.
    facts->AnswerAdvertisingId({"ad-partial", false, "play services missing"});
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Device().AdvertisingID(), "ad-partial");
    EXPECT_EQ(Device().LimitedAdTrackingInteger(), 1);
    EXPECT_EQ(world->test.Errors(),
              std::vector<std::string>{"[Kavora][DeviceInfo]advertisingID error: play services missing"});
}

TEST_F(DeviceInfoTest, ACountryThatFailedAtStartIsAskedForAgainUntilItIsKnown) {
    bridge->Answer(Kind::Method, kHelperClass, "GetCountryCode", BridgeResult::Failure("no telephony"));
    InitWithoutAdvertisingId();
    EXPECT_TRUE(world->test.Logged("[DeviceInfo]no telephony"));
    // The line is written for the failed attempt too, with nothing after the colon.
    EXPECT_TRUE(world->test.Logged("[DeviceInfo]Getting Country: ", LogLevel::Info));

    // An empty country is not taken as known, so reading it asks the helper again.
    EXPECT_EQ(Device().Country(), "");
    EXPECT_TRUE(world->test.Logged("[DeviceInfo-country]no telephony"));
    bridge->Answer(Kind::Method, kHelperClass, "GetCountryCode", BridgeResult("de"));
    EXPECT_EQ(Device().Country(), "DE");
    EXPECT_EQ(Device().Country(), "DE");
    // One call from Init, one from the read that failed and one from the read that got "de"; the
    // last read uses the known "DE".
    EXPECT_EQ(bridge->CountOf(Kind::Method, kHelperClass, "GetCountryCode"), 3);
}

TEST_F(DeviceInfoTest, AuthenticationRequestFollowsTheBackendConventions) {
    InitWithoutAdvertisingId();
    ASSERT_EQ(Authenticate(ScriptedTransport::Answer::Text(200, R"({"kvuid":"kv-1"})")), "kv-1");
    ASSERT_EQ(http->Sent().size(), 1u);
    const auto& sent = http->Sent()[0];
    EXPECT_EQ(sent.url, kAuthUrl);
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.Header("Kavora-Token"), kToken);
    EXPECT_EQ(sent.Header("Content-Type"), "application/json");
    EXPECT_EQ(sent.timeoutSeconds, 5.0);
    // Compared as text, so the order of the members is fixed as well. The advertising id is empty,
    // not "UNKNOWN", because tracking counts as limited, and kvUid is empty because no id was
    // stored.
    EXPECT_EQ(sent.BodyText(), R"({"advertisingId":"","developerDeviceId":")" + facts->uniqueDeviceId +
                                   R"(","bundleId":")" + world->test.GetWorld().Identity().packageId +
                                   R"(","platform":"Android","country":"FR","device":"Scripted Device",)"
                                   R"("osVersion":"Scripted OS 1.0","kvUid":"","facebookId":""})");
}

TEST_F(DeviceInfoTest, LimitedAdTrackingSendsAndKeepsNoAdvertisingId) {
    facts->advertisingIdSupported = true;
    Device().Init({});
    facts->AnswerAdvertisingId({"ad-limited", false, ""});
    // The id is still readable until an authentication runs; the run then clears it, as checked
    // below.
    EXPECT_EQ(Device().AdvertisingID(), "ad-limited");
    Authenticate(ScriptedTransport::Answer::Text(200, R"({"kvuid":"kv-1"})"));
    EXPECT_EQ(Device().AdvertisingID(), "");
    EXPECT_NE(http->Sent()[0].BodyText().find(R"("advertisingId":"")"), std::string::npos);
}

// The counterpart of the limited case: with the flag true, the id is sent and still held
// afterwards.
TEST_F(DeviceInfoTest, TrackingAllowedSendsTheAdvertisingId) {
    facts->advertisingIdSupported = true;
    Device().Init({});
    facts->AnswerAdvertisingId({"ad-open", true, ""});
    Authenticate(ScriptedTransport::Answer::Text(200, R"({"kvuid":"kv-1"})"));
    EXPECT_EQ(Device().AdvertisingID(), "ad-open");
    EXPECT_NE(http->Sent()[0].BodyText().find(R"("advertisingId":"ad-open")"), std::string::npos);
}

struct AnswerCase {
    const char* name;
    ScriptedTransport::Answer answer;
    std::string id;      // what the callback gets (the run started with "kv-old")
    std::string stored;  // "KVUID" afterwards
    std::string logged;  // an error line that must be there ("" for only the answer line)
};

// Failures fall into two groups. A 200 without a usable id calls back with an empty string, while
// an error status, a network error or another status such as 204 calls back with the old id. In
// both groups the stored "kv-old" stays.
TEST_F(DeviceInfoTest, AuthenticationAnswers) {
    const std::string old = "kv-old";
    // The id is cut from the text of the answer, not read as a JSON member. Hence
    // {"kvuid":"abc","x":"y"} gives "abc,x", and a space after the colon becomes part of the id,
    // while white space around the whole answer does not.
    const std::vector<AnswerCase> cases = {
        {"valid", ScriptedTransport::Answer::Text(200, R"({"kvuid":"kv-new"})"), "kv-new", "kv-new", ""},
        {"upper-case key", ScriptedTransport::Answer::Text(200, R"({"KVUID":"abc"})"), "abc", "abc", ""},
        {"further member", ScriptedTransport::Answer::Text(200, R"({"kvuid":"abc","x":"y"})"), "abc,x",
         "abc,x", ""},
        {"null", ScriptedTransport::Answer::Text(200, R"({"kvuid":null})"), "", old, "it is not kept"},
        {"empty", ScriptedTransport::Answer::Text(200, R"({"kvuid":""})"), "", old, "it is not kept"},
        {"control characters", ScriptedTransport::Answer::Text(200, "{\"kvuid\":\"ab\ncd\"}"), "", old,
         "it is not kept"},
        {"C1 control", ScriptedTransport::Answer::Text(200, "{\"kvuid\":\"ab\xC2\x85\"}"), "", old,
         "it is not kept"},
        {"missing member", ScriptedTransport::Answer::Text(200, R"({"status":"ok","kvuid":"abc"})"), "", old,
         ""},
        {"key without id", ScriptedTransport::Answer::Text(200, R"({"kvuid"})"), "", old,
         "not followed by an id"},
        {"not JSON", ScriptedTransport::Answer::Text(200, "<html>Bad gateway</html>"), "", old, ""},
        {"empty body", ScriptedTransport::Answer::Text(200, ""), "", old, ""},
        {"HTTP 500", ScriptedTransport::Answer::Text(500, "oops"), old, old,
         "[Kavora][kv-old]500 - Authen Error with message: HTTP error 500"},
        {"network error", ScriptedTransport::Answer::NetworkError("Could not resolve host"), old, old,
         "[Kavora][kv-old]0 - Authen Error with message: Could not resolve host"},
        {"other status", ScriptedTransport::Answer::Text(204, ""), old, old, ""},
        // White space around the answer, or at the end of the id, is no part of the id.
        {"trailing line break", ScriptedTransport::Answer::Text(200, "{\"kvuid\":\"abc\"}\n"), "abc", "abc",
         ""},
        {"blanks and CR LF around", ScriptedTransport::Answer::Text(200, " \t{\"kvuid\":\"abc\"}\r\n"), "abc",
         "abc", ""},
        {"line break before the brace", ScriptedTransport::Answer::Text(200, "{\"kvuid\":\"abc\"\n}"), "abc",
         "abc", ""},
        {"further member and a line break",
         ScriptedTransport::Answer::Text(200, "{\"kvuid\":\"abc\",\"x\":\"y\"}\n"), "abc,x", "abc,x", ""},
        {"a space after the colon stays", ScriptedTransport::Answer::Text(200, R"({"kvuid": "abc"})"), " abc",
         " abc", ""},
        {"an id of blanks", ScriptedTransport::Answer::Text(200, R"({"kvuid": "  "})"), "", old,
         "it is not kept"},
        {"only a line break", ScriptedTransport::Answer::Text(200, "\n"), "", old, ""},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case in a world of its own, whose device starts with the stored old id.
        world.reset();
        // The previous world is destroyed before this one is made, so the two never exist side by
        // side.
        world = std::make_unique<DeviceWorld>();
        Engine::Testing::TestWorld& fresh = world->test;
        fresh.GetWorld().GetSettings().SetString("KVUID", old);
        // Reached through `world`, since the fixture's own `http` belonged to the first world.
        world->http->SetAnswer(kAuthUrl, c.answer);
        DeviceInfo::Instance().Init({});
        EXPECT_EQ(DeviceInfo::Instance().KVUID(), old);

        std::optional<std::string> result;
        fresh.GetWorld().StartTask(
            DeviceInfo::Instance().RequestingKVUID(gameInfo, [&](std::string id) { result = id; }));
        fresh.Step(3);
        EXPECT_EQ(result, c.id);
        // The id in memory follows the callback even when it is empty, so after an unusable 200 it
        // differs from the stored one: "" here, "kv-old" in the settings.
        EXPECT_EQ(DeviceInfo::Instance().KVUID(), c.id);
        EXPECT_EQ(fresh.GetWorld().GetSettings().GetString("KVUID"), c.stored);
        // A failed answer is not followed by another attempt within these steps.
        EXPECT_EQ(world->http->Sent().size(), 1u);
        if (!c.logged.empty()) {
            EXPECT_TRUE(fresh.Logged(c.logged)) << c.logged;
        }
        // Each 200 is logged with its body, whether or not an id was taken from it. The prefix
        // still shows "kv-old" in the valid cases, because the line is written before the new id
        // takes effect.
        if (c.answer.networkError.empty() && c.answer.status == 200) {
            const std::string body(c.answer.body.begin(), c.answer.body.end());
            EXPECT_TRUE(
                fresh.Logged("[Kavora][kv-old]200Authen response - Message: " + Engine::Log::Escape(body)));
        }
        // Several bodies contain line breaks; escaped, they cannot split a log entry.
        for (const Engine::LogEntry& entry : fresh.Logs()) {
            EXPECT_EQ(entry.message.find('\n'), std::string::npos) << entry.message;
        }
        // The check in the destructor sees only the last world, so each one is checked before it
        // is replaced.
        ExpectNoTokenInTheLog();
    }
}

TEST_F(DeviceInfoTest, AStoredIdThatIsNoIdIsIgnored) {
    // The word as text, such as a null answer stored as a string would leave; Init refuses it and
    // logs that.
    world->test.GetWorld().GetSettings().SetString("KVUID", "null");
    InitWithoutAdvertisingId();
    EXPECT_EQ(Device().KVUID(), "");
    EXPECT_TRUE(world->test.Logged("[DeviceInfo]The stored KVUID is not a usable id"));
}

TEST_F(DeviceInfoTest, ASecondAuthenticationWhileOneRunsEndsSilently) {
    InitWithoutAdvertisingId();
    http->SetAnswer(kAuthUrl, ScriptedTransport::Answer::Text(200, R"({"kvuid":"kv-1"})", 2));
    std::vector<std::string> results;
    // Shared by the runs below, so `results` shows how many of them called back.
    const auto keep = [&](std::string id) { results.push_back(id); };
    world->test.GetWorld().StartTask(Device().RequestingKVUID(gameInfo, keep));
    // The flag is up as soon as the task has started, before any step, so the second run already
    // meets it.
    EXPECT_TRUE(Device().IsRequestingKVUID());
    const Engine::TaskHandle second =
        world->test.GetWorld().StartTask(Device().RequestingKVUID(gameInfo, keep));
    world->test.Step(5);
    // One result and one request for two starts: the second run neither sent nor called back.
    EXPECT_EQ(results, std::vector<std::string>{"kv-1"});
    EXPECT_EQ(http->Sent().size(), 1u);
    EXPECT_FALSE(Device().IsRequestingKVUID());

    // A stopped authentication lets the next one run.
    http->SetAnswer(kAuthUrl, ScriptedTransport::Answer::Stall());
    Engine::TaskHandle stalled = world->test.GetWorld().StartTask(Device().RequestingKVUID(gameInfo, keep));
    // This run can never finish by itself, so only stopping it can bring the flag down.
    stalled.Stop();
    world->test.Step();
    EXPECT_FALSE(Device().IsRequestingKVUID());
}

TEST_F(DeviceInfoTest, TheLoggerLinesCarryTheIdOnceItIsKnown) {
    InitWithoutAdvertisingId();
    // Removes the lines written by Init, so that "before" is the first entry.
    world->test.ClearLogs();
    Logger::Error("before");
    Authenticate(ScriptedTransport::Answer::Text(200, R"({"kvuid":"ab12"})"));
    Logger::Error("Cannot send event when you're offline");
    Logger::Important("seen", "[Tracking]");
    const auto& logs = world->test.Logs();
    // Guards the index below, which would wrap around on a shorter log.
    ASSERT_GE(logs.size(), 3u);
    EXPECT_EQ(logs.front().message, "[Kavora]before");
    // Counted from the end, because the authentication writes lines of its own after "before".
    EXPECT_EQ(logs[logs.size() - 2].message, "[Kavora][ab12]Cannot send event when you're offline");
    // The tag given by the caller takes the place of "[Kavora]"; the id follows it in the same
    // way.
    EXPECT_EQ(logs.back().message, "[Tracking][ab12]seen");
}

}  // namespace
}  // namespace Kavora

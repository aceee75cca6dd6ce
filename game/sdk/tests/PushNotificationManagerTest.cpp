#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/events/PersistentCall.h"
#include "engine/crypto/Base64.h"
#include "engine/net/HttpClient.h"
#include "engine/net/ScriptedTransport.h"
#include "engine/platform-doubles/ScriptedPushClient.h"
#include "engine/platform/Platform.h"
#include "engine/testing/TestWorld.h"
#include "game/level-flow/channels/BasicEvent.h"
#include "game/level-flow/channels/ChannelListener.h"
#include "game/level-flow/channels/StringEvent.h"
#include "game/sdk/PushNotificationManager.h"
#include "game/testing/ScriptedPhone.h"

namespace Kavora {
namespace {

using Engine::PushClient;
using Engine::ScriptedPushClient;
using Engine::ScriptedTransport;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// This is the decoded apiURL followed by the endpoint path, so the base address has to keep its
// closing slash.
constexpr const char* kRegisterUrl = "https://backend.test/v1/player/push/registration";
// The text is distinctive so that the fixture's destructor can search every log line for it.
constexpr const char* kBackendToken = "tok-5be1-secret";

// Hears the notification texts, and on which thread each came.
class HeardTexts final : public ChannelListener<std::string> {
public:
    std::vector<std::string> texts;
    std::vector<std::thread::id> threads;

    // The vectors have no lock: recording here relies on the manager raising the channel on the
    // main thread, which the recorded thread ids then confirm.
    void OnEventRaised(const std::string& value) override {
        texts.push_back(value);
        threads.push_back(std::this_thread::get_id());
    }
};

// A push manager in a test world with the scripted push client (which delivers on worker threads
// unless told otherwise), a bridge whose native helper answers the country "fr", and a scripted
// network answering the registration.
class PushNotificationManagerTest : public ::testing::Test {
protected:
    PushNotificationManagerTest() {
        Engine::Platform& platform = Engine::Platform::Of(world);
        auto scriptedPush = std::make_unique<ScriptedPushClient>();
        push = scriptedPush.get();
        platform.SetPush(std::move(scriptedPush));
        http = &Engine::HttpClient::Of(world).UseTransport(std::make_unique<ScriptedTransport>());
        http->SetAnswer(kRegisterUrl, ScriptedTransport::Answer::Text(200, R"({"status":"registered"})"));

        gameInfo.apiURL = Engine::Base64::Encode("https://backend.test/v1/");
        gameInfo.kavoraToken = kBackendToken;

        manager = &world.CreateObject("PushNotificationManager").AddComponent<PushNotificationManager>();
        manager->MessageNotifyEvent = notifications;
        heard = &world.CreateObject("Heard").AddComponent<HeardTexts>();
        notifications->RegisterListener(*heard);
    }

    // The body runs after each test and before the members are destroyed, so the logs of the whole
    // test can still be read. A backend token in any log message fails that test, whatever it was
    // checking.
    ~PushNotificationManagerTest() override {
        for (const Engine::LogEntry& entry : test.Logs()) {
            EXPECT_EQ(entry.message.find(kBackendToken), std::string::npos) << entry.message;
        }
    }

    // The game asks for push registration and the client turns out to be available.
    void StartAvailable() {
        // The count of 1 proves that the call left exactly one check waiting. A failed ASSERT
        // leaves only this helper, and the calling test goes on.
        manager->OnInitializePushMessenger();
        ASSERT_EQ(push->AnswerDependencyChecks(PushClient::DependencyStatus::Available), 1u);
    }

    // The body is compared as text, so member order and the absence of spaces matter as much as
    // the values.
    std::string BodyWith(const std::string& token, const std::string& kvUid) const {
        return R"({"token":")" + token + R"(","platform":"FCM","kvUid":")" + kvUid + R"(","bundleId":")" +
               world.Identity().packageId + R"(","country":"FR"})";
    }

    Engine::Testing::TestWorld test;
    Engine::World& world = test.GetWorld();
    const Testing::ScriptedPhone phone{world};
    ScriptedPushClient* push = nullptr;
    ScriptedTransport* http = nullptr;
    std::shared_ptr<StringEvent> notifications = std::make_shared<StringEvent>();
    PushNotificationManager* manager = nullptr;
    HeardTexts* heard = nullptr;
    GameInfo gameInfo;
};

TEST_F(PushNotificationManagerTest, ATokenKnownBeforeTheSetUpIsRegisteredInTheFirstFrameAfterIt) {
    StartAvailable();
    push->DeliverToken("fcm-token-1");
    EXPECT_EQ(manager->Token(), "");  // delivered on a worker thread: handed over at the next frame
    test.Step();
    EXPECT_EQ(manager->Token(), "fcm-token-1");
    // Three more frames with a token but no SetupInfo send nothing: the token alone is not enough.
    test.Step(3);
    EXPECT_THAT(http->Sent(), IsEmpty());

    manager->SetupInfo(gameInfo, "kv-9");
    test.Step();
    ASSERT_EQ(http->Sent().size(), 1u);
    const ScriptedTransport::SentRequest& sent = http->Sent()[0];
    EXPECT_EQ(sent.url, kRegisterUrl);
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.Header("Kavora-Token"), kBackendToken);
    EXPECT_EQ(sent.Header("Content-Type"), "application/json");
    EXPECT_EQ(sent.timeoutSeconds, 5.0);
    EXPECT_EQ(sent.BodyText(), BodyWith("fcm-token-1", "kv-9"));

    // A later token is kept, not registered again in this run.
    test.Step(2);
    push->DeliverToken("fcm-token-2");
    test.Step(3);
    EXPECT_EQ(manager->Token(), "fcm-token-2");
    EXPECT_EQ(http->Sent().size(), 1u);
    EXPECT_THAT(test.Errors(), IsEmpty());
}

TEST_F(PushNotificationManagerTest, TheFirstSetUpCountsAnEmptyKvuidIsSentAndAFailureIsLeftAlone) {
    // An empty kvUid still counts as set up, so the state cannot be judged by whether Kvuid() is
    // empty. The second call must change neither the kvUid nor the backend token, which the header
    // check below confirms.
    manager->SetupInfo(gameInfo, "");
    GameInfo other = gameInfo;
    other.kavoraToken = "another-token";
    manager->SetupInfo(other, "kv-late");
    EXPECT_TRUE(manager->IsSetUp());
    EXPECT_EQ(manager->Kvuid(), "");

    // This replaces the 200 answer given for the same address in the fixture's constructor, and
    // must come before the frames that send the request.
    http->SetAnswer(kRegisterUrl, ScriptedTransport::Answer::NetworkError("connection refused"));
    StartAvailable();
    push->DeliverToken("fcm-token-1");
    // Two frames leave room for handing over the token and for sending the request.
    test.Step(2);
    ASSERT_EQ(http->Sent().size(), 1u);
    EXPECT_EQ(http->Sent()[0].BodyText(), BodyWith("fcm-token-1", ""));
    EXPECT_EQ(http->Sent()[0].Header("Kavora-Token"), kBackendToken);

    // The failed registration is neither logged nor tried again in this run.
    test.Step(10);
    EXPECT_EQ(http->Sent().size(), 1u);
    EXPECT_THAT(test.Errors(), IsEmpty());
}

TEST_F(PushNotificationManagerTest, TheChannelRaisedTwiceStartsOneCheckAndOneRegistration) {
    // Wired as in the boot scene: a listener of the push-initialisation channel calls the
    // manager by name.
    auto initPush = std::make_shared<BasicEvent>();
    Engine::SceneObject& listenerObject = world.CreateObject("InitPushListener");
    listenerObject.SetActive(false);  // fields first, as a scene document sets them
    auto& listener = listenerObject.AddComponent<BasicEventListener>();
    listener.Event = initPush;
    // The component and method are named by strings, so renaming either in the manager would still
    // compile but break this call.
    listener.Response.calls.push_back(Engine::PersistentCall{
        manager->Object(), "PushNotificationManager", "OnInitializePushMessenger", {}});
    listenerObject.SetActive(true);

    initPush->Raise();
    initPush->Raise();
    // The second Raise must find the first call already noted. Otherwise a second check would be
    // answered too, and doubled handlers would take each token and message twice.
    EXPECT_TRUE(manager->IsInitCall());
    EXPECT_EQ(push->DependencyChecks(), 1);
    push->AnswerDependencyChecks(PushClient::DependencyStatus::Available);
    EXPECT_EQ(push->TokenHandlerCount(), 1u);
    EXPECT_EQ(push->MessageHandlerCount(), 1u);

    // Token and SetupInfo both arrive before the first frame here, and four frames must still
    // produce a single request.
    push->DeliverToken("fcm-token-1");
    manager->SetupInfo(gameInfo, "kv-9");
    test.Step(4);
    EXPECT_EQ(http->SentCount(kRegisterUrl), 1u);
    EXPECT_THAT(test.Errors(), IsEmpty());
}

TEST_F(PushNotificationManagerTest, NotificationTextsAreRaisedOnTheMainThreadAtTheNextFrame) {
    StartAvailable();
    // An empty notification text is a real notification and is raised as "". A message without a
    // notification part raises nothing and logs one error, so three deliveries give two texts.
    push->DeliverNotification("Your daily puzzle is ready");
    push->DeliverNotification("");
    push->DeliverMessage(Engine::PushMessage{});  // data only: no notification part
    EXPECT_THAT(heard->texts, IsEmpty());

    test.Step();
    EXPECT_THAT(heard->texts, ElementsAre("Your daily puzzle is ready", ""));
    // Step runs on the test's own thread, so both recorded ids must equal the current one.
    EXPECT_THAT(heard->threads, ElementsAre(std::this_thread::get_id(), std::this_thread::get_id()));
    EXPECT_THAT(test.Errors(), ElementsAre("[OnMessageReceived]The push message has no notification part"));
}

TEST_F(PushNotificationManagerTest, AnUnavailableClientIsLoggedAndNothingIsRegistered) {
    // SetupInfo is already in place, so only the unavailable client can be the reason that nothing
    // is sent.
    manager->SetupInfo(gameInfo, "kv-9");
    manager->OnInitializePushMessenger();
    push->AnswerDependencyChecks(PushClient::DependencyStatus::UpdateRequired);
    EXPECT_EQ(push->TokenHandlerCount(), 0u);
    EXPECT_EQ(push->MessageHandlerCount(), 0u);

    // The returned count is the number of handlers reached: with none attached, the token goes
    // nowhere.
    EXPECT_EQ(push->DeliverToken("fcm-token-1"), 0u);
    test.Step(5);
    EXPECT_THAT(
        test.Errors(),
        ElementsAre("[PushNotification]Could not resolve all push client dependencies: UpdateRequired"));
    EXPECT_THAT(http->Sent(), IsEmpty());
    EXPECT_FALSE(manager->IsRegistrationSent());
}

}  // namespace
}  // namespace Kavora

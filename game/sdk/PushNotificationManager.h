#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/CoreFwd.h"
#include "engine/core/Handle.h"
#include "engine/core/tasks/Task.h"
#include "engine/platform/PlatformFwd.h"
#include "game/level-flow/channels/StringEvent.h"
#include "game/sdk/GameInfo.h"
#include "game/sdk/singletons/SingletonPersistent.h"

namespace Kavora {

// Connects the platform's push-messaging client to the publisher backend. The client is started
// only when the game asks (the push-initialisation channel, once enough levels are completed);
// the device's push token is then registered with the backend once per run, together with the
// backend user id, and the text of every received notification is raised on MessageNotifyEvent.
// A persistent singleton placed in the boot scene.
//
// Threads: the client answers its dependency check and raises its notifications on worker
// threads. The check's answer only subscribes the handlers (or posts its error line); the
// handlers hand each token and message to the main-thread queue, so OnTokenReceived and
// OnMessageReceived always run on the main thread, at the next frame. Nothing else is touched off
// the main thread.
class PushNotificationManager final : public Utilities::SingletonPersistent<PushNotificationManager> {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    static constexpr std::string_view TAG = "[PushNotification]";
    static constexpr std::string_view MESSAGE_ERROR_TAG = "[OnMessageReceived]";
    static constexpr std::string_view PUSH_REGISTER_API = "player/push/registration";

    // Raised with the body text of each received notification ("" for an empty body).
    std::shared_ptr<StringEvent> MessageNotifyEvent;

    // The build settings and the backend user id ("" too) the registration is sent with. The
    // first call counts; later ones are ignored.
    void SetupInfo(GameInfo gameInfo, std::string kvuid);
    // Starts the push client (its dependency check) and the registration task, once per run.
    void OnInitializePushMessenger();

    // Main thread: what the client's handlers hand over. A token that comes after the
    // registration was sent is kept, not registered again in this run.
    void OnTokenReceived(const std::string& receivedToken);
    // Raises MessageNotifyEvent with the notification's body; a message without a notification
    // part (or without a channel to raise) is an error line, nothing is raised.
    void OnMessageReceived(const Engine::PushMessage& message);

    // "" until a token was received.
    const std::string& Token() const { return token_; }
    const std::string& Kvuid() const { return kvuid_; }
    const GameInfo& GetGameInfo() const { return gameInfo_; }
    bool IsSetUp() const { return isSetUp_; }
    bool IsInitCall() const { return isInitCall_; }
    // The registration request has been sent in this run.
    bool IsRegistrationSent() const { return registrationSent_; }

private:
    // Worker thread, once the client is available: subscribes the handlers that hand the
    // client's notifications to the main thread. Static, so that it cannot touch the component.
    static void InitPushDelegate(Engine::PushClient& client, Engine::MainThreadQueue& mainThread,
                                 const Engine::Handle<PushNotificationManager>& self);
    // Task: waits until the set-up is done and a token is known, sends the registration once,
    // and ends whatever its outcome.
    Engine::Task StartRegisterPN();

    GameInfo gameInfo_;
    std::string token_;
    std::string kvuid_;
    bool isSetUp_ = false;
    bool isInitCall_ = false;
    bool registrationSent_ = false;
};

}  // namespace Kavora

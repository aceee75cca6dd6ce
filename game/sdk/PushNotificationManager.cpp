/*
 * Moves push-client answers from worker threads to the main thread and sends one registration
 * request built from them. SetupInfo and OnInitializePushMessenger may come in either order: the
 * second starts a task that waits until the settings and a non-empty token are both present.
 * Tokens and messages travel through the main-thread queue with a handle to the manager, so the
 * members are read and written on one thread and need no lock. A token ends in token_, where the
 * waiting task finds it, while a message goes straight on to the event channel.
 */
#include "game/sdk/PushNotificationManager.h"

#include <exception>
#include <utility>

#include "engine/core/World.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/core/tasks/MainThreadQueue.h"
#include "engine/core/tasks/Waits.h"
#include "engine/net/HttpRequest.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PushClient.h"
#include "engine/platform/PushMessage.h"
#include "game/sdk/DeviceInfo.h"
#include "game/sdk/Logger.h"
#include "game/sdk/PushRegisterParams.h"
#include "game/sdk/Utils.h"

namespace Kavora {

void PushNotificationManager::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<PushNotificationManager, Engine::Component>("PushNotificationManager")
        .Field("MessageNotifyEvent", &PushNotificationManager::MessageNotifyEvent)
        .Method("OnInitializePushMessenger", &PushNotificationManager::OnInitializePushMessenger);
}

void PushNotificationManager::SetupInfo(GameInfo gameInfo, std::string kvuid) {
    // A separate flag marks the set-up because an empty kvuid is a valid value and could not tell
    // "not set" from "no id".
    if (isSetUp_) {
        return;
    }
    gameInfo_ = std::move(gameInfo);
    kvuid_ = std::move(kvuid);
    isSetUp_ = true;
}

void PushNotificationManager::OnInitializePushMessenger() {
    if (isInitCall_) {
        return;
    }
    // Set before the check starts, so a second call is turned away even while the first answer is
    // pending. Otherwise the handlers would be subscribed twice and two tasks would each send a
    // registration.
    isInitCall_ = true;

    Engine::PushClient& client = Engine::Platform::Of(GetWorld()).Push();
    Engine::MainThreadQueue& mainThread = GetWorld().MainThread();
    const Engine::Handle<PushNotificationManager> self(this);
    // The client (owned by the world's platform) outlives every answer it gives, and the queue
    // outlives the client.
    client.CheckDependencies([&client, &mainThread, self](Engine::PushClient::DependencyStatus status) {
        if (status == Engine::PushClient::DependencyStatus::Available) {
            InitPushDelegate(client, mainThread, self);
            return;
        }
        // The SDK logger reads the device identity, which belongs to the main thread.
        mainThread.Post([status] {
            Logger::Error("Could not resolve all push client dependencies: " +
                              std::string(Engine::PushClient::NameOf(status)),
                          TAG);
        });
    });
    // Started without waiting for the dependency check. If the client turns out to be unavailable,
    // no handler is subscribed and the task simply keeps waiting for a token.
    StartTask(StartRegisterPN());
}

void PushNotificationManager::InitPushDelegate(Engine::PushClient& client,
                                               Engine::MainThreadQueue& mainThread,
                                               const Engine::Handle<PushNotificationManager>& self) {
    // A handle is only copied here (its liveness check is thread-safe); it is read on the main
    // thread, where a manager destroyed meanwhile drops the notification.
    client.SubscribeTokenReceived([&mainThread, self](const std::string& receivedToken) {
        // The lambda holds its own copy of the token, since the reference may be gone by the time
        // the queue runs it.
        mainThread.Post([self, receivedToken] {
            if (PushNotificationManager* manager = self.Get()) {
                manager->OnTokenReceived(receivedToken);
            }
        });
    });
    client.SubscribeMessageReceived([&mainThread, self](const Engine::PushMessage& message) {
        mainThread.Post([self, message] {
            if (PushNotificationManager* manager = self.Get()) {
                manager->OnMessageReceived(message);
            }
        });
    });
}

void PushNotificationManager::OnTokenReceived(const std::string& receivedToken) {
    // A newer token replaces one the task has not yet read, so the registration carries the
    // latest. An empty one leaves the task waiting.
    token_ = receivedToken;
}

void PushNotificationManager::OnMessageReceived(const Engine::PushMessage& message) {
    if (!message.notification) {
        Logger::Error("The push message has no notification part", MESSAGE_ERROR_TAG);
        return;
    }
    if (!MessageNotifyEvent) {
        Logger::Error("No channel is set for the received notifications", MESSAGE_ERROR_TAG, this);
        return;
    }
    try {
        MessageNotifyEvent->Raise(message.notification->body);
    } catch (const std::exception& error) {
        Logger::Error(error.what(), MESSAGE_ERROR_TAG);
    }
}

Engine::Task PushNotificationManager::StartRegisterPN() {
    const auto ready = [this] { return isSetUp_ && !token_.empty(); };
    co_await Engine::Until(ready);

    PushRegisterParams params;
    params.token = token_;
    params.kvUid = kvuid_;
    params.bundleId = GetWorld().Identity().packageId;
    params.country = DeviceInfo::Instance().Country();

    Engine::HttpRequest request =
        Utils::GetRequest(Utils::BackendUrl(gameInfo_, PUSH_REGISTER_API), "POST", gameInfo_.kavoraToken,
                          Utils::GetBodyRawFromSerializeClass(params), Utils::kDefaultTimeoutSeconds);
    Utils::Send(request);
    // Says that the request went out, not that the backend accepted it; it is already true while
    // the answer is pending.
    registrationSent_ = true;
    // The answer is not read: a failure is tried again in the next run.
    co_await request;
}

}  // namespace Kavora

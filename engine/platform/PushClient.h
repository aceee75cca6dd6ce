#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/platform/ConcurrentHandlers.h"
#include "engine/platform/PushMessage.h"

namespace Engine {

// The platform's push-messaging client (a phone's messaging service, the desktop stand-in, a
// test's double): the check of what it depends on, then the device's push token and the messages
// received, as notifications.
//
// Threads: like a phone's client, it answers the dependency check and raises its notifications on
// worker threads of its own, never inside the call that asked (the test double may also deliver on
// the calling thread, when the test says so). A handler must do only what is safe off the main
// thread: as a rule it posts its work to the main-thread queue (World::MainThread()), which runs it
// at the next frame. Handlers may be subscribed and unsubscribed from any thread, a dependency
// check's handler included; see ConcurrentHandlers for a raise that overlaps an unsubscription.
class PushClient {
public:
    // Whether the client can work on this device, as its dependency check answers.
    enum class DependencyStatus {
        Available,
        // Unavailable: the platform's messaging service is missing, disabled, too old (an update
        // is needed) or broken in another way.
        Missing,
        Disabled,
        UpdateRequired,
        Failed,
    };

    using DependencyHandler = std::function<void(DependencyStatus)>;
    using TokenHandler = std::function<void(const std::string& token)>;
    using MessageHandler = std::function<void(const PushMessage& message)>;
    using SubscriptionId = ConcurrentHandlers<>::Id;

    virtual ~PushClient() = default;

    // The status's name for log lines ("Available", "Missing", ...).
    static std::string_view NameOf(DependencyStatus status);

    // Main thread. Checks (and, where the platform can, fixes) what the client depends on; the
    // handler gets the status later, once, on a worker thread.
    virtual void CheckDependencies(DependencyHandler handler) = 0;

    // Token-received: raised with the device's push token once the client has one.
    SubscriptionId SubscribeTokenReceived(TokenHandler handler) {
        return tokenHandlers_.Add(std::move(handler));
    }
    bool UnsubscribeTokenReceived(SubscriptionId id) { return tokenHandlers_.Remove(id); }
    // Message-received: raised with each push message that reaches the device.
    SubscriptionId SubscribeMessageReceived(MessageHandler handler) {
        return messageHandlers_.Add(std::move(handler));
    }
    bool UnsubscribeMessageReceived(SubscriptionId id) { return messageHandlers_.Remove(id); }

    std::size_t TokenHandlerCount() const { return tokenHandlers_.Count(); }
    std::size_t MessageHandlerCount() const { return messageHandlers_.Count(); }

protected:
    // Call the handlers subscribed now on the calling thread; return how many ran.
    std::size_t RaiseTokenReceived(const std::string& token) const { return tokenHandlers_.Raise(token); }
    std::size_t RaiseMessageReceived(const PushMessage& message) const {
        return messageHandlers_.Raise(message);
    }

private:
    ConcurrentHandlers<const std::string&> tokenHandlers_;
    ConcurrentHandlers<const PushMessage&> messageHandlers_;
};

}  // namespace Engine

#include "engine/platform-doubles/ScriptedPushClient.h"

#include <exception>
#include <thread>
#include <utility>

namespace Engine {
namespace {

// Runs the work on a thread of its own and waits for it, or runs it here. What a handler throws
// on the worker reaches the caller, as it would on the calling thread.
template <class Work>
auto RunOn(ScriptedPushClient::Delivery delivery, const Work& work) {
    if (delivery == ScriptedPushClient::Delivery::CallingThread) {
        return work();
    }
    decltype(work()) result{};
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            result = work();
        } catch (...) {
            failure = std::current_exception();
        }
    });
    worker.join();
    if (failure) {
        std::rethrow_exception(failure);
    }
    return result;
}

}  // namespace

void ScriptedPushClient::CheckDependencies(DependencyHandler handler) {
    ++checks_;
    pending_.push_back(std::move(handler));
}

std::size_t ScriptedPushClient::AnswerDependencyChecks(DependencyStatus status, Delivery delivery) {
    std::vector<DependencyHandler> answered;
    answered.swap(pending_);
    return RunOn(delivery, [&] {
        for (const auto& handler : answered) {
            if (handler) {
                handler(status);
            }
        }
        return answered.size();
    });
}

std::size_t ScriptedPushClient::DeliverToken(const std::string& token, Delivery delivery) {
    return RunOn(delivery, [&] { return RaiseTokenReceived(token); });
}

std::size_t ScriptedPushClient::DeliverMessage(const PushMessage& message, Delivery delivery) {
    return RunOn(delivery, [&] { return RaiseMessageReceived(message); });
}

std::size_t ScriptedPushClient::DeliverNotification(const std::string& body, Delivery delivery) {
    return DeliverMessage(PushMessage{PushNotification{"", body}}, delivery);
}

}  // namespace Engine

#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/platform/PushClient.h"

namespace Engine {

// A push-messaging client a test drives by hand: dependency checks wait until the test answers
// them, and the test delivers tokens and messages. Each delivery runs either on a worker thread of
// its own, as a phone's client does (the default: it exercises the game's hand-off to the main
// thread), or on the calling thread; either way the handlers have run when the call returns, so a
// test needs no waiting. Part of the scripted back end of test worlds (ScriptedBackEnd).
class ScriptedPushClient final : public PushClient {
public:
    enum class Delivery { WorkerThread, CallingThread };

    // Held until AnswerDependencyChecks.
    void CheckDependencies(DependencyHandler handler) override;

    // Every check started so far, answered or not.
    int DependencyChecks() const { return checks_; }
    std::size_t PendingDependencyChecks() const { return pending_.size(); }
    // Answers the checks started so far with the status; returns how many. Checks started by the
    // handlers wait for the next answer.
    std::size_t AnswerDependencyChecks(DependencyStatus status, Delivery delivery = Delivery::WorkerThread);

    // Raise the notification to the handlers subscribed now; return how many ran.
    std::size_t DeliverToken(const std::string& token, Delivery delivery = Delivery::WorkerThread);
    std::size_t DeliverMessage(const PushMessage& message, Delivery delivery = Delivery::WorkerThread);
    // A message whose notification has this body and no title.
    std::size_t DeliverNotification(const std::string& body, Delivery delivery = Delivery::WorkerThread);

private:
    std::vector<DependencyHandler> pending_;
    int checks_ = 0;
};

}  // namespace Engine

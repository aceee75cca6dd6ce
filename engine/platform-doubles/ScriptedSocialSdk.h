#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/SocialSdk.h"

namespace Engine {

// A social/analytics SDK a test drives by hand: it records every call and finishes initialising
// when the test says. Part of the scripted back end of test worlds (ScriptedBackEnd).
class ScriptedSocialSdk final : public SocialSdk {
public:
    enum class CallKind { Initialize, ActivateApp, LogAppEvent };

    struct Call {
        CallKind kind = CallKind::LogAppEvent;
        std::string eventName;  // LogAppEvent
        std::optional<double> valueToSum;
        Parameters parameters;
    };

    bool IsInitialized() const override { return initialized_; }
    void Initialize(Completion onInitialized) override;
    void ActivateApp() override;
    void LogAppEvent(const std::string& eventName, std::optional<double> valueToSum,
                     const Parameters& parameters) override;

    // Marks the SDK initialised and runs the completions of the initialisations started so far,
    // in order; returns how many. Those they start wait for the next call.
    std::size_t FinishInitialization();
    std::size_t PendingInitializations() const { return pending_.size(); }

    const std::vector<Call>& Calls() const { return calls_; }
    int CountOf(CallKind kind) const;
    // The latest such call, or nullptr.
    const Call* LastOf(CallKind kind) const;
    void ClearCalls() { calls_.clear(); }

private:
    std::vector<Call> calls_;
    std::vector<Completion> pending_;
    bool initialized_ = false;
};

}  // namespace Engine

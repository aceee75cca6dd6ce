#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/CoreFwd.h"
#include "engine/platform/SocialSdk.h"

namespace Desktop {

// The social/analytics SDK of a desktop machine: each call is one line of the log, at the
// information level, or at the error level for a call the SDK does not take before it is
// initialised (activating the app, logging an event; the event is then dropped). Initialising
// finishes at the next drain of the main-thread queue (the next frame), which runs the completion.
class DesktopSocialSdk final : public Engine::SocialSdk {
public:
    static constexpr std::string_view kLogContext = "desktop social SDK";

    // The queue outlives the SDK.
    explicit DesktopSocialSdk(Engine::MainThreadQueue& mainThread);

    bool IsInitialized() const override { return initialized_; }
    void Initialize(Completion onInitialized) override;
    void ActivateApp() override;
    void LogAppEvent(const std::string& eventName, std::optional<double> valueToSum,
                     const Parameters& parameters) override;

    // The text of an app event's log line: the name, then the value to sum and the parameters
    // when there are any (numbers in the shortest form that reads back the same).
    static std::string Describe(const std::string& eventName, std::optional<double> valueToSum,
                                const Parameters& parameters);

private:
    Engine::MainThreadQueue* mainThread_;
    bool initialized_ = false;
    // Expires with the SDK, so that an initialisation still queued then is dropped.
    std::shared_ptr<const bool> alive_;
};

}  // namespace Desktop

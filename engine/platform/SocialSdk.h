#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace Engine {

// The social/analytics SDK: the publisher's services initialise it, tell it when the application
// is active and log app events to it, each with an optional value to sum (a figure the SDK's
// reports add up) and parameters. Main thread only.
class SocialSdk {
public:
    using Parameters = std::map<std::string, std::string>;
    using Completion = std::function<void()>;

    virtual ~SocialSdk() = default;

    virtual bool IsInitialized() const = 0;
    // Starts the initialisation; the completion (may be empty) runs on the main thread once the
    // SDK is initialised, never inside this call.
    virtual void Initialize(Completion onInitialized) = 0;
    // The application is active (started, or back in the foreground).
    virtual void ActivateApp() = 0;
    virtual void LogAppEvent(const std::string& eventName, std::optional<double> valueToSum,
                             const Parameters& parameters) = 0;
};

}  // namespace Engine

/*
 * Turns the calls of the social SDK into log lines. The initialised flag is set by a task on the
 * main-thread queue and not by the call itself, so an activation or event between Initialize and
 * the next drain is still refused with an error line.
 */
#include "platform/desktop/DesktopSocialSdk.h"

#include <array>
#include <charconv>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/tasks/MainThreadQueue.h"

namespace Desktop {
namespace {

std::string Shortest(double value) {
    std::array<char, 32> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return error == std::errc() ? std::string(buffer.data(), end) : std::string("?");
}

}  // namespace

DesktopSocialSdk::DesktopSocialSdk(Engine::MainThreadQueue& mainThread)
    : mainThread_(&mainThread), alive_(std::make_shared<const bool>(true)) {}

void DesktopSocialSdk::Initialize(Completion onInitialized) {
    Engine::Log::Info(
        initialized_ ? "Social SDK: initialise (already initialised)" : "Social SDK: initialise",
        kLogContext);
    mainThread_->Post(
        [alive = std::weak_ptr<const bool>(alive_), self = this, completion = std::move(onInitialized)] {
            // The task may run after the SDK is gone, so this test must come before `self` is
            // touched.
            if (alive.expired()) {
                return;
            }
            // Set before the completion runs, so that the completion can already log events.
            self->initialized_ = true;
            if (completion) {
                completion();
            }
        });
}

void DesktopSocialSdk::ActivateApp() {
    if (!initialized_) {
        Engine::Log::Error("Social SDK: activate app before the SDK is initialised, ignored", kLogContext);
        return;
    }
    Engine::Log::Info("Social SDK: activate app", kLogContext);
}

void DesktopSocialSdk::LogAppEvent(const std::string& eventName, std::optional<double> valueToSum,
                                   const Parameters& parameters) {
    const std::string described = Describe(eventName, valueToSum, parameters);
    if (!initialized_) {
        Engine::Log::Error("Social SDK: app event before the SDK is initialised, dropped: " + described,
                           kLogContext);
        return;
    }
    Engine::Log::Info("Social SDK: app event " + described, kLogContext);
}

// The name "buy" with 2.5 and a=1, b=2 gives: "buy" value to sum 2.5 parameters {a=1, b=2}. Names
// and values are not escaped.
std::string DesktopSocialSdk::Describe(const std::string& eventName, std::optional<double> valueToSum,
                                       const Parameters& parameters) {
    std::string text = "\"" + eventName + "\"";
    if (valueToSum) {
        text += " value to sum " + Shortest(*valueToSum);
    }
    if (!parameters.empty()) {
        text += " parameters {";
        bool first = true;
        for (const auto& [name, value] : parameters) {
            text += (first ? "" : ", ") + name + "=" + value;
            first = false;
        }
        text += "}";
    }
    return text;
}

}  // namespace Desktop

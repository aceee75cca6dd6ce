/*
 * Hands out one logging instance per API key and turns each call on it into a log line.
 * SharedInstance looks the key up first; on a miss it masks the key, checks its form and stores a
 * new LoggingInstance in instances_, so a later call with the same key gets the same object and
 * logs nothing.
 */
#include "platform/desktop/DesktopAttributionSdk.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/AttributionApiKey.h"

namespace Desktop {
namespace {

constexpr const char* kLogContext = "attribution";

}  // namespace

// One key's instance: it logs its calls with the masked key.
class DesktopAttributionSdk::LoggingInstance final : public Instance {
public:
    explicit LoggingInstance(std::string_view apiKey)
        : shownKey_(Engine::AttributionApiKey::Masked(apiKey)) {}

    void Connect() override {
        Engine::Log::Info("Attribution: session connected (API key " + shownKey_ + ")", kLogContext);
    }
    void SubscribeAdImpressions() override {
        Engine::Log::Info(
            "Attribution: subscribed to the ad SDK's impression reports (API key " + shownKey_ + ")",
            kLogContext);
    }

private:
    // Masked once at construction, so the instance never holds the full key.
    std::string shownKey_;
};

// Defined here, where LoggingInstance is complete: destroying the unique_ptrs in instances_ needs
// the full type.
DesktopAttributionSdk::DesktopAttributionSdk() = default;
DesktopAttributionSdk::~DesktopAttributionSdk() = default;

Engine::AttributionSdk::Instance& DesktopAttributionSdk::SharedInstance(std::string_view apiKey) {
    if (const auto found = instances_.find(apiKey); found != instances_.end()) {
        return *found->second;
    }
    const std::string shown = Engine::AttributionApiKey::Masked(apiKey);
    if (!Engine::AttributionApiKey::IsWellFormed(apiKey)) {
        Engine::Log::Error("Attribution: the API key " + shown + " is not 32 upper-case letters and digits",
                           kLogContext);
    }
    Engine::Log::Info("Attribution: shared instance made for API key " + shown, kLogContext);
    auto made = std::make_unique<LoggingInstance>(apiKey);
    // Taken before the move empties made; the heap object itself stays put, so the reference holds
    // while its map entry does.
    LoggingInstance& instance = *made;
    instances_.emplace(std::string(apiKey), std::move(made));
    return instance;
}

}  // namespace Desktop

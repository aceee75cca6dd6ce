#pragma once

#include <compare>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace Kavora::SDK {
struct TrackingEvent;
}

namespace App::Testing {

// What tells one tracking event from another in the game's journal, the backend's request log
// and "tracking.bin": the session id, the time, the name and the value (none counts as "", as on
// the wire).
struct EventKey {
    std::string id;
    std::int64_t timeInMs = 0;
    std::string eventName;
    std::string value;

    static EventKey Of(const Kavora::SDK::TrackingEvent& event);
    // An event as JSON (the wire's and the journal's form).
    static EventKey OfJson(const nlohmann::json& event);
    std::string Describe() const;

    auto operator<=>(const EventKey&) const = default;
};

}  // namespace App::Testing

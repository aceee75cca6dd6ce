#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace Kavora::SDK {

// One analytics event waiting to be sent: the name, the caller's value and level (often none),
// and the stamps taken when it was queued. Unsent events are stored as a list in "tracking.bin";
// they travel as JSON, where a none string is written as "".
struct TrackingEvent {
    std::optional<std::string> eventName;
    std::optional<std::string> value;
    std::int64_t timeInMs = 0;      // milliseconds since 1970-01-01 UTC
    std::optional<std::string> id;  // session id
    std::optional<std::string> cfgId;
    std::optional<std::string> appVersion;
    std::optional<std::string> level;

    // Calls visit(name, member) for each member in the order it is sent and stored: the one list of
    // the members' names, which the JSON and the binary record both follow.
    template <typename Event, typename Visitor>
    static void VisitMembers(Event& event, Visitor&& visit) {
        visit("eventName", event.eventName);
        visit("value", event.value);
        visit("timeInMs", event.timeInMs);
        visit("id", event.id);
        visit("cfgId", event.cfgId);
        visit("appVersion", event.appVersion);
        visit("level", event.level);
    }

    nlohmann::ordered_json ToJson() const;
    std::string ToJsonText() const;
    // Members missing from the object keep the defaults above, unknown ones are ignored; throws
    // JsonError for a member of the wrong type or a value that is not an object.
    static TrackingEvent FromJson(const nlohmann::ordered_json& json);
    static TrackingEvent FromJsonText(std::string_view text);

    bool operator==(const TrackingEvent&) const = default;
};

}  // namespace Kavora::SDK

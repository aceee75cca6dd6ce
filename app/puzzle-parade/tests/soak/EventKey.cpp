/*
 * Reduces a tracking event, from the game's own type or from JSON, to the same four fields, so
 * that the two forms compare equal. Describe words a key for a problem's text.
 */
#include "app/puzzle-parade/tests/soak/EventKey.h"

#include <nlohmann/json.hpp>

#include "game/sdk/tracking/TrackingEvent.h"

namespace App::Testing {

EventKey EventKey::Of(const Kavora::SDK::TrackingEvent& event) {
    return {event.id.value_or(""), event.timeInMs, event.eventName.value_or(""), event.value.value_or("")};
}

EventKey EventKey::OfJson(const nlohmann::json& event) {
    // A missing member takes the same default as an unset field in Of.
    return {event.value("id", ""), event.value("timeInMs", std::int64_t{0}), event.value("eventName", ""),
            event.value("value", "")};
}

std::string EventKey::Describe() const {
    return "\"" + eventName + "\" (value \"" + value + "\", " + std::to_string(timeInMs) + " ms, session " +
           id + ")";
}

}  // namespace App::Testing

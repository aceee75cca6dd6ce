/*
 * Turns one analytics event into JSON and back, with VisitMembers driving both directions, so that
 * a member added there is written through a JsonValue overload and read through JsonMembers.
 */
#include "game/sdk/tracking/TrackingEvent.h"

#include <nlohmann/json.hpp>

#include "game/sdk/json/JsonMembers.h"
#include "game/sdk/json/JsonText.h"

namespace Kavora::SDK {
namespace {

// A none string travels as "".
std::string JsonValue(const std::optional<std::string>& member) {
    return member.value_or("");
}

std::int64_t JsonValue(std::int64_t member) {
    return member;
}

}  // namespace

nlohmann::ordered_json TrackingEvent::ToJson() const {
    // The ordered kind keeps insertion order, so the keys go out as VisitMembers lists them; plain
    // json would sort them.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    VisitMembers(*this, [&json](const char* name, const auto& member) { json[name] = JsonValue(member); });
    return json;
}

std::string TrackingEvent::ToJsonText() const {
    return JsonText::Dump(ToJson());
}

TrackingEvent TrackingEvent::FromJson(const nlohmann::ordered_json& json) {
    const JsonMembers members(json, "TrackingEvent");
    TrackingEvent event;
    VisitMembers(event, [&members](const char* name, auto& member) { members.Read(name, member); });
    return event;
}

TrackingEvent TrackingEvent::FromJsonText(std::string_view text) {
    return FromJson(JsonText::Parse(text));
}

}  // namespace Kavora::SDK

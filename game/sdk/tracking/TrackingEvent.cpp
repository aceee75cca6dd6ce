#include "game/sdk/tracking/TrackingEvent.h"

#include <nlohmann/json.hpp>

#include "game/sdk/json/JsonMembers.h"
#include "game/sdk/json/JsonText.h"

namespace Kavora::SDK {

nlohmann::ordered_json TrackingEvent::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["eventName"] = eventName.value_or("");
    json["value"] = value.value_or("");
    json["timeInMs"] = timeInMs;
    json["id"] = id.value_or("");
    json["cfgId"] = cfgId.value_or("");
    json["appVersion"] = appVersion.value_or("");
    json["level"] = level.value_or("");
    return json;
}

std::string TrackingEvent::ToJsonText() const {
    return JsonText::Dump(ToJson());
}

TrackingEvent TrackingEvent::FromJson(const nlohmann::ordered_json& json) {
    const JsonMembers members(json, "TrackingEvent");
    TrackingEvent event;
    members.Read("eventName", event.eventName);
    members.Read("value", event.value);
    members.Read("timeInMs", event.timeInMs);
    members.Read("id", event.id);
    members.Read("cfgId", event.cfgId);
    members.Read("appVersion", event.appVersion);
    members.Read("level", event.level);
    return event;
}

TrackingEvent TrackingEvent::FromJsonText(std::string_view text) {
    return FromJson(JsonText::Parse(text));
}

}  // namespace Kavora::SDK

/*
 * Converts endpoint settings between JSON and the structs that hold an answer and a fault.
 * ParseEndpointConfig lays the given members over a base configuration and throws on values it
 * refuses, while ToJson writes a configuration in the same shape. Both use one table of fault
 * names, so a kind is spelled alike in each direction. The list of endpoint names is kept here as
 * well.
 */
#include "EndpointConfig.h"

#include <algorithm>
#include <stdexcept>

namespace BackendStandin {
namespace {

// "delay" is accepted as another spelling of "none", because the waiting itself is governed by
// delayMs and can go with any kind.
const std::vector<std::pair<std::string_view, Fault::Kind>> kFaultKinds = {
    {"none", Fault::Kind::None},       {"delay", Fault::Kind::None},        {"status", Fault::Kind::Status},
    {"garbage", Fault::Kind::Garbage}, {"truncate", Fault::Kind::Truncate}, {"reset", Fault::Kind::Reset},
};

std::string_view KindName(Fault::Kind kind) {
    for (const auto& [name, value] : kFaultKinds) {
        // None has two names in the table; skipping "delay" makes "none" the one written out.
        if (value == kind && name != "delay") {
            return name;
        }
    }
    return "none";
}

int IntMember(const nlohmann::ordered_json& object, const char* name, int fallback, int minimum,
              int maximum) {
    // The fallback is returned as it is, without a range check.
    if (!object.contains(name)) {
        return fallback;
    }
    const auto& value = object.at(name);
    // The type is tested first, so 200.0 or "200" is refused. The range is compared as long long,
    // before the value is narrowed to int.
    if (!value.is_number_integer() || value.get<long long>() < minimum || value.get<long long>() > maximum) {
        throw std::runtime_error(std::string("\"") + name + "\" must be an integer from " +
                                 std::to_string(minimum) + " to " + std::to_string(maximum));
    }
    return value.get<int>();
}

void RequireObject(const nlohmann::ordered_json& json, const char* what) {
    if (!json.is_object()) {
        throw std::runtime_error(std::string("\"") + what + "\" must be an object");
    }
}

}  // namespace

const std::vector<std::string>& EndpointNames() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<std::string> names = {
        "auth",          "remoteConfig",   "configFile",         "proxy",
        "trackingEvent", "trackingXpromo", "trackingImpression", "pushRegistration",
        "promoFetch",    "promoPicture",   "trackingLink",
    };
    return names;
}

bool IsEndpointName(std::string_view name) {
    return std::ranges::find(EndpointNames(), name) != EndpointNames().end();
}

std::string Fault::Describe() const {
    // Past this point there is a delay or a kind, so the text is never empty when ", first" is
    // appended. A 200 ms delay with status 503 and failFirst 2 gives "delay 200 ms, status 503,
    // first 2".
    if (!Active()) {
        return "";
    }
    std::string text;
    if (delayMs > 0) {
        text = "delay " + std::to_string(delayMs) + " ms";
    }
    if (kind != Kind::None) {
        text += (text.empty() ? "" : ", ") + std::string(KindName(kind));
        if (kind == Kind::Status) {
            text += " " + std::to_string(status);
        }
    }
    if (failFirst > 0) {
        text += ", first " + std::to_string(failFirst);
    }
    return text;
}

// The base comes in by value, so a throw halfway leaves the caller's configuration as it was.
EndpointConfig ParseEndpointConfig(const nlohmann::ordered_json& json, EndpointConfig base) {
    RequireObject(json, "endpoint");
    if (json.contains("answer")) {
        const auto& answer = json.at("answer");
        RequireObject(answer, "answer");
        base.answer.status = IntMember(answer, "status", base.answer.status, 100, 599);
        // When both are given, "json" wins and "body" is not looked at. The value is stored as
        // compact text with its members in the given order.
        if (answer.contains("json")) {
            base.answer.body = answer.at("json").dump();
        } else if (answer.contains("body")) {
            if (!answer.at("body").is_string()) {
                throw std::runtime_error("\"body\" must be a string (use \"json\" for a JSON value)");
            }
            base.answer.body = answer.at("body").get<std::string>();
        }
        if (answer.contains("contentType")) {
            base.answer.contentType = answer.at("contentType").get<std::string>();
        }
    }
    if (json.contains("fault")) {
        const auto& fault = json.at("fault");
        // An explicit null clears the base's fault, whereas leaving the member out keeps it.
        if (fault.is_null()) {
            base.fault = Fault{};
            return base;
        }
        RequireObject(fault, "fault");
        // Starts from the defaults and not from the base, so a new fault replaces the old one
        // whole. {"delayMs": 200} over a status fault leaves a plain delay.
        Fault parsed;
        const std::string kind = fault.value("kind", std::string("none"));
        const auto found = std::ranges::find_if(kFaultKinds, [&](const auto& k) { return k.first == kind; });
        if (found == kFaultKinds.end()) {
            throw std::runtime_error("unknown fault kind \"" + kind +
                                     "\" (none, delay, status, garbage, truncate, reset)");
        }
        // "delay" without delayMs gives kind None and a wait of 0, which does not count as an
        // active fault.
        parsed.kind = found->second;
        parsed.status = IntMember(fault, "status", parsed.status, 100, 599);
        parsed.delayMs = IntMember(fault, "delayMs", 0, 0, 60000);
        parsed.failFirst = IntMember(fault, "failFirst", 0, 0, 1000000);
        base.fault = parsed;
    }
    return base;
}

nlohmann::ordered_json ToJson(const EndpointConfig& config) {
    nlohmann::ordered_json answer = {{"status", config.answer.status},
                                     {"contentType", config.answer.contentType}};
    // The body is left out when unset, because an empty string would be a body of its own. One
    // given as "json" comes back as a string under "body".
    if (config.answer.body) {
        answer["body"] = *config.answer.body;
    }
    const Fault& fault = config.fault;
    // An inactive fault is written too, with all its members. A fault entered as "delay" shows up
    // as "none" with its delayMs.
    const nlohmann::ordered_json faultJson = {{"kind", KindName(fault.kind)},
                                              {"status", fault.status},
                                              {"delayMs", fault.delayMs},
                                              {"failFirst", fault.failFirst}};
    // The library makes an object of this list because each element is a pair that starts with a
    // string; any other element would turn it into an array.
    return {{"answer", answer}, {"fault", faultJson}};
}

}  // namespace BackendStandin

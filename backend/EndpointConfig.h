#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace BackendStandin {

// The endpoints the stand-in serves, by the names scenarios and the admin endpoint use.
const std::vector<std::string>& EndpointNames();
bool IsEndpointName(std::string_view name);

// What an endpoint answers when no fault applies. The body may hold the placeholders {base}
// (the stand-in's own URL, ending in "/") and {kvuid} (the device's backend id). Endpoints that
// serve content (configuration files, the proxy, pictures) use the content unless a body or a
// status other than 200 is given here.
struct Answer {
    int status = 200;
    std::optional<std::string> body;
    std::string contentType = "application/json";
};

// A fault injected into an endpoint's answers: for the first `failFirst` requests that pass the
// checks (every request when 0), wait `delayMs`, then answer as `kind` says.
struct Fault {
    enum class Kind { None, Status, Garbage, Truncate, Reset };
    Kind kind = Kind::None;
    int status = 503;
    int delayMs = 0;
    int failFirst = 0;

    bool Active() const { return kind != Kind::None || delayMs > 0; }
    // "status 503", "delay 200 ms, reset, first 2"...; "" when none.
    std::string Describe() const;
};

struct EndpointConfig {
    Answer answer;
    Fault fault;
};

// Reads {"answer": {...}, "fault": {...}} over `base`: members given replace those of `base`.
// Throws std::runtime_error naming the member that is wrong.
EndpointConfig ParseEndpointConfig(const nlohmann::ordered_json& json, EndpointConfig base);
nlohmann::ordered_json ToJson(const EndpointConfig& config);

}  // namespace BackendStandin

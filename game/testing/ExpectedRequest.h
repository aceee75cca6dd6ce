#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace Kavora::Testing {

// One request the backend stand-in should have recorded, as a row of a table; what a row leaves
// empty is not checked (every member has an initializer, so that rows name only what they check).
struct ExpectedRequest {
    std::string method{};
    std::string path{};
    std::string token{};  // the stand-in's judgement of the token: "valid", "absent", ...
    std::string contentType{};
    std::string verdict{};  // "ok", or what the stand-in found wrong with the request
    std::optional<int> status{};
    std::string body{};  // the body to the letter
    // The body's JSON members in order; the body must then be compact, as the game sends it.
    std::vector<std::string> members{};
};

// Checks the stand-in's records of an endpoint (its admin endpoint's list) against the table, row by
// row. A list of as many records as rows is a fatal expectation: a caller that goes on to read the
// records wraps the call in ASSERT_NO_FATAL_FAILURE.
void ExpectRequests(const nlohmann::json& records, const std::vector<ExpectedRequest>& expected);

}  // namespace Kavora::Testing

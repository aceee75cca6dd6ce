#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace Kavora {

// The answer of the configuration request: `message` names the configuration file to use (it
// counts as a URL when it contains "http").
struct ResponseData {
    std::string message;

    // A missing or null message stays ""; throws JsonError for text that is not a JSON object or
    // a message that is not a string.
    static ResponseData FromJsonText(std::string_view text);
};

}  // namespace Kavora

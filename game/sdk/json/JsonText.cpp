#include "game/sdk/json/JsonText.h"

#include <nlohmann/json.hpp>

#include "game/sdk/json/JsonError.h"

namespace Kavora {

nlohmann::ordered_json JsonText::Parse(std::string_view text, int maxDepth) {
    // The parser itself does not recurse; a container that would open past the limit is dropped
    // (with everything in it) by the callback, and the parse is then refused.
    bool tooDeep = false;
    const auto limit = [&](int depth, nlohmann::ordered_json::parse_event_t event, nlohmann::ordered_json&) {
        const bool opens = event == nlohmann::ordered_json::parse_event_t::object_start ||
                           event == nlohmann::ordered_json::parse_event_t::array_start;
        if (opens && depth >= maxDepth) {
            tooDeep = true;
            return false;
        }
        return true;
    };
    nlohmann::ordered_json json;
    try {
        json = nlohmann::ordered_json::parse(text.begin(), text.end(), limit);
    } catch (const nlohmann::ordered_json::exception& error) {
        throw JsonError(error.what());
    }
    if (tooDeep) {
        throw JsonError("JSON nests deeper than " + std::to_string(maxDepth) + " levels");
    }
    return json;
}

std::string JsonText::Dump(const nlohmann::ordered_json& json) {
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace Kavora

/*
 * Converts between JSON text and order-keeping trees, turning both library parse failures and
 * excessive nesting into JsonError.
 */
#include "game/sdk/json/JsonText.h"

#include <nlohmann/json.hpp>

#include "engine/core/text/JsonNesting.h"
#include "game/sdk/json/JsonError.h"

namespace Kavora {

nlohmann::ordered_json JsonText::Parse(std::string_view text, int maxDepth) {
    bool tooDeep = false;
    nlohmann::ordered_json json;
    try {
        json = nlohmann::ordered_json::parse(
            text.begin(), text.end(), Engine::JsonNesting::Limit<nlohmann::ordered_json>(maxDepth, tooDeep));
    } catch (const nlohmann::ordered_json::exception& error) {
        throw JsonError(error.what());
    }
    // Parsing can return normally although the limit was crossed, so the flag must be checked
    // before the tree is handed out.
    if (tooDeep) {
        throw JsonError("JSON nests deeper than " + std::to_string(maxDepth) + " levels");
    }
    return json;
}

std::string JsonText::Dump(const nlohmann::ordered_json& json) {
    // The replace handler matters because dump's default, strict, throws on invalid UTF-8.
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace Kavora

#pragma once

#include <optional>
#include <string_view>
#include <utility>

#include "engine/core/text/JsonDomBuilder.h"
#include "engine/core/text/JsonQuickParser.h"

namespace Engine {

// Keeps JSON from outside from nesting arrays and objects deeper than a limit while it is parsed.
// The parser itself does not recurse, but what walks the result may: a container that would open
// past the limit is dropped (with everything in it) and `tooDeep` set, and the caller then refuses
// the text.
//
//     bool tooDeep = false;
//     const Json json = JsonNesting::Parse<Json>(text, kMaxDepth, tooDeep);  // throws as Json::parse
//
// or, as a parse callback (where the parser's other options are needed):
//
//     const Json json = Json::parse(text, JsonNesting::Limit<Json>(kMaxDepth, tooDeep));
class JsonNesting {
public:
    JsonNesting() = delete;

    template <class JsonType>
    static JsonType Parse(std::string_view text, int maxDepth, bool& tooDeep) {
        if (std::optional<JsonType> quick = JsonQuickParser<JsonType>::Parse(text, maxDepth)) {
            return std::move(*quick);
        }
        JsonType json;
        JsonDomBuilder<JsonType> builder(json, maxDepth, tooDeep);
        JsonType::sax_parse(text, &builder);
        return json;
    }

    template <class JsonType>
    static auto Limit(int maxDepth, bool& tooDeep) {
        return [maxDepth, &tooDeep](int depth, typename JsonType::parse_event_t event, JsonType&) {
            const bool opens = event == JsonType::parse_event_t::object_start ||
                               event == JsonType::parse_event_t::array_start;
            if (opens && depth >= maxDepth) {
                tooDeep = true;
                return false;
            }
            return true;
        };
    }
};

}  // namespace Engine

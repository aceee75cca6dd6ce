#pragma once

namespace Engine {

// Keeps JSON from outside from nesting arrays and objects deeper than a limit while it is parsed.
// The parser itself does not recurse, but what walks the result may: as a parse callback, a
// container that would open past the limit is dropped (with everything in it) and `tooDeep` set,
// and the caller then refuses the text.
//
//     bool tooDeep = false;
//     const Json json = Json::parse(text, JsonNesting::Limit<Json>(kMaxDepth, tooDeep));
class JsonNesting {
public:
    JsonNesting() = delete;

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

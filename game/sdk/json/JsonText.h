#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace Kavora {

// JSON text in and out. Parsing is meant for text from outside (answers, downloaded files): it
// throws JsonError for text that is not JSON or that nests arrays and objects deeper than the
// limit, so that nothing later walks an unbounded tree.
class JsonText {
public:
    static constexpr int kMaxDepth = 64;

    static nlohmann::ordered_json Parse(std::string_view text, int maxDepth = kMaxDepth);

    // Compact text: no whitespace, members in their order, non-ASCII as raw UTF-8, "/" as it is,
    // numbers in their shortest form; bytes that are not UTF-8 become U+FFFD rather than fail.
    static std::string Dump(const nlohmann::ordered_json& json);
};

}  // namespace Kavora

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// UTF-8 text helpers. Malformed bytes decode as U+FFFD, one per byte, so any input is safe.
class Utf8 {
public:
    static std::vector<char32_t> Decode(std::string_view text);
    // The length of the well-formed sequence that `text` starts with (1 to 4 bytes; its code
    // point in `codePoint`), or 0 when it starts with none: a stray continuation byte, a
    // truncated or overlong sequence, a surrogate or a value past U+10FFFF.
    static std::size_t DecodeFirst(std::string_view text, char32_t& codePoint);
    static std::string Encode(char32_t codePoint);
    // Whether the code point is in the Unicode category Nd (decimal digit), in any script.
    static bool IsDecimalDigit(char32_t codePoint);
    // The text without its trailing run of decimal digits ("Maze12" -> "Maze", "42" -> "").
    static std::string WithoutTrailingDigits(std::string_view text);
};

}  // namespace Engine

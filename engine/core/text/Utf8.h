#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// UTF-8 text helpers. Malformed bytes decode as U+FFFD, one per byte, so any input is safe.
class Utf8 {
public:
    static std::vector<char32_t> Decode(std::string_view text);
    static std::string Encode(char32_t codePoint);
    // Whether the code point is in the Unicode category Nd (decimal digit), in any script.
    static bool IsDecimalDigit(char32_t codePoint);
    // The text without its trailing run of decimal digits ("Maze12" -> "Maze", "42" -> "").
    static std::string WithoutTrailingDigits(std::string_view text);
};

}  // namespace Engine

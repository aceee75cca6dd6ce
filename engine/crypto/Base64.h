#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Standard Base64 (RFC 4648, section 4: the "+/" alphabet with "=" padding). Decoding is strict: the text
// must be whole groups of four characters of the alphabet, with "=" only as the padding of the
// last group; anything else (whitespace, the URL-safe "-_"
// alphabet, missing padding) is refused rather than guessed at.
class Base64 {
public:
    static std::string Encode(std::span<const std::uint8_t> bytes);
    static std::string Encode(std::string_view text);
    // The decoded bytes, or none when the text is not Base64.
    static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);
};

}  // namespace Engine

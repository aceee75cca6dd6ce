#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace Engine {

// The MD5 digest (RFC 1321) of some bytes; used to name things, never for security.
class Md5 {
public:
    using Digest = std::array<std::uint8_t, 16>;

    static Digest Of(std::span<const std::uint8_t> bytes);
    static Digest Of(std::string_view text);
};

}  // namespace Engine

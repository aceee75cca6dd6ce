/*
 * Lays out integers low byte first and strings behind a variable-length byte count, appending both
 * to the sink's one buffer. The checks on a string run before its first byte is appended, so a
 * rejected one leaves the buffer as it was.
 */
#include "game/sdk/nrbf/NrbfSink.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <string>

#include "game/sdk/json/Utf8.h"
#include "game/sdk/nrbf/NrbfError.h"

namespace Kavora::Nrbf {

void Sink::Fixed(std::uint64_t value, std::size_t width) {
    // Laid out first, then appended in one step: one capacity check per field, not per byte.
    std::array<std::uint8_t, sizeof value> little{};
    width = std::min(width, little.size());
    for (std::size_t i = 0; i < width; ++i) {
        little[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
    bytes_.insert(bytes_.end(), little.begin(), little.begin() + static_cast<std::ptrdiff_t>(width));
}

void Sink::String(std::string_view text) {
    if (!Utf8::IsValid(text)) {
        throw Error("a string to write is not UTF-8");
    }
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw Error("a string to write is too long");
    }
    auto length = static_cast<std::uint32_t>(text.size());
    // Seven bits go in each byte, lowest group first, with the top bit set while more follow: 300
    // becomes AC 02. Testing after the body gives an empty string its single 0 byte.
    do {
        const auto part = static_cast<std::uint8_t>(length & 0x7F);
        length >>= 7;
        Byte(length != 0 ? static_cast<std::uint8_t>(part | 0x80) : part);
    } while (length != 0);
    bytes_.insert(bytes_.end(), text.begin(), text.end());
}

}  // namespace Kavora::Nrbf

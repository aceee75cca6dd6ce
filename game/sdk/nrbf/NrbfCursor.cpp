/*
 * Takes fields off a byte span in order, checking through Need that enough bytes remain before
 * offset_ moves. Byte, Fixed and Bytes do the raw reading, and the other readers are built on
 * them. A field refused for its value has offset_ set back to its start first, so that the message
 * from Fail points at the field and not past it.
 */
#include "game/sdk/nrbf/NrbfCursor.h"

#include "game/sdk/json/Utf8.h"
#include "game/sdk/nrbf/NrbfError.h"

namespace Kavora::Nrbf {

std::uint8_t Cursor::Byte() {
    Need(1, "a byte");
    return bytes_[offset_++];
}

std::int32_t Cursor::Int32() {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(Fixed(4)));
}

// The first byte is the lowest: 2C 01 00 00 gives 0x2C + (0x01 << 8) = 300. A width above 8 would
// shift past the 64-bit value.
std::uint64_t Cursor::Fixed(std::size_t width) {
    Need(width, "a value");
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i) {
        value |= static_cast<std::uint64_t>(bytes_[offset_ + i]) << (8 * i);
    }
    offset_ += width;
    return value;
}

std::int32_t Cursor::Count(std::string_view what) {
    const std::int32_t count = Int32();
    if (count < 0) {
        offset_ -= 4;
        Fail("negative " + std::string(what) + " " + std::to_string(count));
    }
    return count;
}

std::string Cursor::String() {
    const std::size_t start = offset_;
    std::uint32_t length = 0;
    for (int i = 0;; ++i) {
        const std::uint8_t part = Byte();
        // Four bytes supply 28 bits, so the fifth may add only three. The test also refuses a
        // fifth byte with its continuation bit set, which ends the loop. A shorter example is AC
        // 02: 44 + (2 << 7) = 300.
        if (i == 4 && part > 0x07) {
            offset_ = start;
            Fail("a string length that does not fit 31 bits");
        }
        length |= static_cast<std::uint32_t>(part & 0x7F) << (7 * i);
        if ((part & 0x80) == 0) {
            break;
        }
    }
    // Bytes checks the length against what is left before the string is allocated, so a huge false
    // length costs no memory.
    const auto bytes = Bytes(length);
    std::string text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!Utf8::IsValid(text)) {
        offset_ = start;
        Fail("a string that is not UTF-8");
    }
    return text;
}

std::span<const std::uint8_t> Cursor::Bytes(std::size_t count) {
    Need(count, "data");
    const auto bytes = bytes_.subspan(offset_, count);
    offset_ += count;
    return bytes;
}

void Cursor::Fail(std::string_view what) const {
    throw Error(std::string(what) + " at byte " + std::to_string(offset_));
}

void Cursor::Need(std::size_t count, std::string_view what) const {
    // Comparing with Remaining avoids the overflow that offset_ + count could have.
    if (count > Remaining()) {
        Fail("the stream ends early (" + std::string(what) + " needs " + std::to_string(count) + " bytes, " +
             std::to_string(Remaining()) + " left)");
    }
}

}  // namespace Kavora::Nrbf

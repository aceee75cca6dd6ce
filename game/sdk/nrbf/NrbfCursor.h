#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Kavora::Nrbf {

// Reads the little-endian fields of a stream from a byte span, never past its end: running out
// of bytes, or a field that cannot be right, throws Error naming the byte offset.
class Cursor {
public:
    explicit Cursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t Offset() const { return offset_; }
    std::size_t Remaining() const { return bytes_.size() - offset_; }

    std::uint8_t Byte();
    std::int32_t Int32();
    // An unsigned little-endian value of 1 to 8 bytes.
    std::uint64_t Fixed(std::size_t width);
    // An Int32 that counts something: negative is malformed.
    std::int32_t Count(std::string_view what);
    // A LengthPrefixedString: a 7-bit encoded byte length (at most 5 bytes), then UTF-8 text.
    std::string String();
    std::span<const std::uint8_t> Bytes(std::size_t count);
    // The bytes read since an earlier offset.
    std::span<const std::uint8_t> Since(std::size_t start) const {
        return bytes_.subspan(start, offset_ - start);
    }

    [[noreturn]] void Fail(std::string_view what) const;

private:
    void Need(std::size_t count, std::string_view what) const;

    std::span<const std::uint8_t> bytes_;
    std::size_t offset_ = 0;
};

}  // namespace Kavora::Nrbf

#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace Kavora::Nrbf {

// Collects the little-endian fields of a stream being written.
class Sink {
public:
    void Byte(std::uint8_t value) { bytes_.push_back(value); }
    void Int32(std::int32_t value) { Fixed(static_cast<std::uint32_t>(value), 4); }
    void Fixed(std::uint64_t value, std::size_t width);
    // A LengthPrefixedString; throws Error for text that is not UTF-8, which no reader would take.
    void String(std::string_view text);
    void Bytes(std::span<const std::uint8_t> bytes) {
        bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    }

    void Reserve(std::size_t bytes) { bytes_.reserve(bytes); }
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace Kavora::Nrbf

#pragma once

#include <compare>
#include <cstdint>
#include <string_view>

// The identity of a level in the completion record: the MD5 digest of the UTF-8 bytes of its
// name, as two little-endian halves. Ordered by `high`, then `low`, both unsigned.
struct LevelHash {
    std::uint64_t low = 0;
    std::uint64_t high = 0;

    static LevelHash Of(std::string_view levelName);

    int CompareTo(const LevelHash& other) const {
        if (high != other.high) {
            return high < other.high ? -1 : 1;
        }
        if (low != other.low) {
            return low < other.low ? -1 : 1;
        }
        return 0;
    }
    friend bool operator==(const LevelHash&, const LevelHash&) = default;
    friend bool operator<(const LevelHash& a, const LevelHash& b) { return a.CompareTo(b) < 0; }
};

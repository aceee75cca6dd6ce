#pragma once

#include <cstdint>

namespace MetaGame {

// The kinds of item the store sells; at most one item of each kind is worn at a time.
enum class ItemType : std::int32_t { none = 0, background = 1 };

}  // namespace MetaGame

#pragma once

#include <cstdint>

namespace Quorvel::Sequences::Detail {

// Which end of a level a mini-game sequence follows.
enum class GameSequenceType : std::int32_t { win = 0, lose = 1 };

}  // namespace Quorvel::Sequences::Detail

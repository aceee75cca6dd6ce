#pragma once

#include <cstdint>

namespace Quorvel::Sequences::Detail {

// Which of the audio manager's sounds a step plays.
enum class AudioClipType : std::int32_t { correct = 0, wrong = 1, win = 2, music = 3 };

}  // namespace Quorvel::Sequences::Detail

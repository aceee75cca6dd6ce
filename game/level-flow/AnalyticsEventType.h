#pragma once

#include <cstdint>

namespace Quorvel::Sequences::Detail {

// What an analytics step reports.
enum class AnalyticsEventType : std::int32_t { levelCompleted = 0, addLevelAttempt = 1 };

}  // namespace Quorvel::Sequences::Detail

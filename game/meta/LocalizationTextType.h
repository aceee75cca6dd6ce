#pragma once

#include <cstdint>

namespace Localization {

// Which of a level's texts to show.
enum class LocalizationTextType : std::int32_t { objective = 0, secondaryObjective = 1, punchLine = 2 };

}  // namespace Localization

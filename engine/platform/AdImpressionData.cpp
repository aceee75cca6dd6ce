/*
 * Detects an absent record by comparing all fields with a default-made one; even an empty string
 * counts as present.
 */
#include "engine/platform/AdImpressionData.h"

namespace Engine {

bool AdImpressionData::IsEmpty() const {
    return *this == AdImpressionData{};
}

}  // namespace Engine

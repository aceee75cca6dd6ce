#include "engine/platform/ads/AdImpressionData.h"

namespace Engine {

bool AdImpressionData::IsEmpty() const {
    return *this == AdImpressionData{};
}

}  // namespace Engine

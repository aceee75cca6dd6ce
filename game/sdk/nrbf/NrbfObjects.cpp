#include "game/sdk/nrbf/NrbfObjects.h"

namespace Kavora::Nrbf {

std::optional<std::size_t> ClassInfo::IndexOf(std::string_view member) const {
    for (std::size_t i = 0; i < memberNames.size(); ++i) {
        if (memberNames[i] == member) {
            return i;
        }
    }
    return std::nullopt;
}

}  // namespace Kavora::Nrbf

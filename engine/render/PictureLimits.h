#pragma once

#include <cstdint>
#include <string>

namespace Engine {

// The size a decoded picture may have, checked from the picture's header before its pixels are
// allocated: each side from 1 to the caller's maximum, so at most maximumSide² pixels.
class PictureLimits {
public:
    // False, with the reason in `error`, for a picture of that size.
    static bool Check(std::uint64_t width, std::uint64_t height, int maximumSide, std::string& error) {
        const auto limit = static_cast<std::uint64_t>(maximumSide > 0 ? maximumSide : 0);
        const std::string size =
            "image of " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
        if (width == 0 || height == 0) {
            error = size + " is empty";
            return false;
        }
        if (width > limit || height > limit) {
            error = size + " is too large";
            return false;
        }
        return true;
    }
};

}  // namespace Engine

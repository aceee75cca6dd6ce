// The picture decoder against arbitrary bytes. Any input must either decode to a texture of
// 8-bit RGBA within the size limit or be refused with a reason; anything else (a crash, a
// sanitizer report, an exception, an oversized allocation, a hang) is a finding. The side limit
// is smaller than the game's, so that the largest picture allowed stays under the fuzzer's
// allocation limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "engine/render/Texture.h"

namespace {

constexpr int kMaximumSide = 1024;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto texture = Engine::Texture::Decode(std::span(data, size), &error, kMaximumSide);
    if (texture == nullptr) {
        if (error.empty()) {
            std::abort();
        }
        return 0;
    }
    const auto width = static_cast<std::size_t>(texture->Width());
    const auto height = static_cast<std::size_t>(texture->Height());
    if (width == 0 || height == 0 || width > kMaximumSide || height > kMaximumSide ||
        texture->Pixels().size() != width * height * 4) {
        std::abort();
    }
    return 0;
}

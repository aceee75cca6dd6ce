#include "engine/render/JpegDecoder.h"

#include <turbojpeg.h>

#include <algorithm>
#include <vector>

#include "engine/render/PictureLimits.h"
#include "engine/render/Texture.h"

namespace Engine {
namespace {

// A damaged stream is a failure, not a partly grey picture; and a progressive stream may not
// have so many scans that decoding it takes minutes.
constexpr int kFlags = TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS;

struct TurboJpegCloser {
    void operator()(void* handle) const { tjDestroy(handle); }
};
using TurboJpegHandle = std::unique_ptr<void, TurboJpegCloser>;

std::shared_ptr<Texture> Refuse(std::string& error, void* handle) {
    error = std::string("image does not decode: ") + tjGetErrorStr2(handle);
    return nullptr;
}

}  // namespace

bool JpegDecoder::HasSignature(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

std::shared_ptr<Texture> JpegDecoder::Decode(std::span<const std::uint8_t> bytes, int maximumSide,
                                             std::string& error) {
    const TurboJpegHandle handle(tjInitDecompress());
    if (!handle) {
        return Refuse(error, nullptr);
    }
    const auto size = static_cast<unsigned long>(bytes.size());
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colorspace = 0;
    // The size is read from the header first, so a hostile picture cannot make us allocate for it.
    if (tjDecompressHeader3(handle.get(), bytes.data(), size, &width, &height, &subsampling, &colorspace) !=
        0) {
        return Refuse(error, handle.get());
    }
    if (colorspace == TJCS_CMYK || colorspace == TJCS_YCCK) {
        error = "image does not decode: CMYK JPEG images are not supported";
        return nullptr;
    }
    if (!PictureLimits::Check(static_cast<std::uint64_t>(std::max(width, 0)),
                              static_cast<std::uint64_t>(std::max(height, 0)), maximumSide, error)) {
        return nullptr;
    }
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    if (tjDecompress2(handle.get(), bytes.data(), size, rgba.data(), width, 0, height, TJPF_RGBA, kFlags) !=
        0) {
        return Refuse(error, handle.get());
    }
    return std::make_shared<Texture>(width, height, std::move(rgba));
}

}  // namespace Engine

/*
 * Turns JPEG bytes into an RGBA texture in two steps: the header is read and its size checked, and
 * only then are pixels allocated and decoded. ReadSize stops after the first step, which both
 * share through ReadHeader, so they refuse the same headers. Each call makes its own decompressor
 * and releases it on every return path.
 */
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

// The null result lets Decode return this call directly. The library's text is copied into `error`
// here, before the caller's handle is destroyed. A null handle is passed when no decompressor
// could be created.
std::shared_ptr<Texture> Refuse(std::string& error, void* handle) {
    error = std::string("image does not decode: ") + tjGetErrorStr2(handle);
    return nullptr;
}

bool ReadHeader(void* handle, std::span<const std::uint8_t> bytes, int maximumSide, int& width, int& height,
                std::string& error) {
    int subsampling = 0;
    int colorspace = 0;
    if (tjDecompressHeader3(handle, bytes.data(), static_cast<unsigned long>(bytes.size()), &width, &height,
                            &subsampling, &colorspace) != 0) {
        Refuse(error, handle);
        return false;
    }
    // Checked apart from the call above, which reads such a header without complaint. YCCK is CMYK
    // in another encoding, so both are refused.
    if (colorspace == TJCS_CMYK || colorspace == TJCS_YCCK) {
        error = "image does not decode: CMYK JPEG images are not supported";
        return false;
    }
    // A negative side becomes 0 and is refused as empty; cast directly, it would turn into a huge
    // unsigned number.
    return PictureLimits::Check(static_cast<std::uint64_t>(std::max(width, 0)),
                                static_cast<std::uint64_t>(std::max(height, 0)), maximumSide, error);
}

}  // namespace

bool JpegDecoder::HasSignature(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

// The width and height may already have been written when this returns false, so use them only
// after true.
bool JpegDecoder::ReadSize(std::span<const std::uint8_t> bytes, int maximumSide, int& width, int& height,
                           std::string& error) {
    const TurboJpegHandle handle(tjInitDecompress());
    if (!handle) {
        Refuse(error, nullptr);
        return false;
    }
    return ReadHeader(handle.get(), bytes, maximumSide, width, height, error);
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
    // The size is read from the header first, so a hostile picture cannot make us allocate for it.
    if (!ReadHeader(handle.get(), bytes, maximumSide, width, height, error)) {
        return nullptr;
    }
    // Both sides are widened before multiplying, so the product is not computed in int. A 1000 x
    // 500 picture takes 2,000,000 bytes.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // Pitch 0 means rows packed without padding, width * 4 bytes each, which matches the buffer's
    // size.
    if (tjDecompress2(handle.get(), bytes.data(), size, rgba.data(), width, 0, height, TJPF_RGBA, kFlags) !=
        0) {
        return Refuse(error, handle.get());
    }
    return std::make_shared<Texture>(width, height, std::move(rgba));
}

}  // namespace Engine

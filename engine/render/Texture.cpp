/*
 * Holds a picture either as RGBA bytes or as the encoded bytes it came from, turning the second
 * into the first when Pixels is first called. Decode and DecodeOnUse choose a decoder by
 * signature; the one reads the pixels at once, the other only the size. Each texture takes its id
 * from a shared counter and hands it to the shared release hook when it is destroyed.
 */
#include "engine/render/Texture.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/JpegDecoder.h"
#include "engine/render/PngDecoder.h"

namespace Engine {
namespace {

std::uint64_t nextTextureId = 1;
Texture::ReleaseHook releaseHook = nullptr;

// Rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128, and 1 gives 255.5, cut to 255. The
// clamp keeps the cast within a byte's range.
std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba)
    : width_(width), height_(height), rgba_(std::move(rgba)), id_(nextTextureId++) {
    // Pixels must hold four bytes per pixel, as PixelAt indexes without checking: short data is
    // padded with zeros and extra data cut. The casts come before the product so that it is not
    // computed in int.
    const std::size_t expected =
        static_cast<std::size_t>(std::max(width_, 0)) * static_cast<std::size_t>(std::max(height_, 0)) * 4;
    rgba_.resize(expected);
}

// Key is private, so only Texture can make one, yet the constructor is public for make_shared to
// reach.
Texture::Texture(Key, int width, int height, std::vector<std::uint8_t> encoded, int maximumSide)
    : width_(width),
      height_(height),
      encoded_(std::move(encoded)),
      maximumSide_(maximumSide),
      id_(nextTextureId++) {}

Texture::~Texture() {
    // The hook also gets ids of textures that were never drawn, such as the temporary one Pixels
    // decodes into.
    if (releaseHook != nullptr) {
        releaseHook(id_);
    }
}

void Texture::SetReleaseHook(ReleaseHook hook) {
    releaseHook = hook;
}

std::shared_ptr<Texture> Texture::Solid(int width, int height, Color color) {
    // A negative side would turn into an enormous allocation.
    width = std::max(width, 0);
    height = std::max(height, 0);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = ToByte(color.r);
        pixels[i + 1] = ToByte(color.g);
        pixels[i + 2] = ToByte(color.b);
        pixels[i + 3] = ToByte(color.a);
    }
    return std::make_shared<Texture>(width, height, std::move(pixels));
}

std::shared_ptr<Texture> Texture::Decode(std::span<const std::uint8_t> bytes, std::string* error,
                                         int maximumSide) {
    std::string reason;
    std::shared_ptr<Texture> texture;
    if (bytes.empty()) {
        reason = "no image data";
    } else if (PngDecoder::HasSignature(bytes)) {
        texture = PngDecoder::Decode(bytes, maximumSide, reason);
    } else if (JpegDecoder::HasSignature(bytes)) {
        texture = JpegDecoder::Decode(bytes, maximumSide, reason);
    } else {
        // Only the two formats the game ships and serves: every other decoder is attack surface.
        reason = "not a PNG or JPEG image";
    }
    if (texture == nullptr && error != nullptr) {
        *error = std::move(reason);
    }
    return texture;
}

std::shared_ptr<Texture> Texture::DecodeOnUse(std::vector<std::uint8_t> bytes, std::string* error,
                                              int maximumSide) {
    std::string reason;
    int width = 0;
    int height = 0;
    bool sized = false;
    if (bytes.empty()) {
        reason = "no image data";
    } else if (PngDecoder::HasSignature(bytes)) {
        // A picture with a good header but damaged pixels passes here; Pixels finds that out
        // later.
        sized = PngDecoder::ReadSize(bytes, maximumSide, width, height, reason);
    } else if (JpegDecoder::HasSignature(bytes)) {
        sized = JpegDecoder::ReadSize(bytes, maximumSide, width, height, reason);
    } else {
        reason = "not a PNG or JPEG image";
    }
    if (!sized) {
        if (error != nullptr) {
            *error = std::move(reason);
        }
        return nullptr;
    }
    return std::make_shared<Texture>(Key(), width, height, std::move(bytes), maximumSide);
}

const std::vector<std::uint8_t>& Texture::Pixels() const {
    if (encoded_.empty()) {
        return rgba_;
    }
    std::string error;
    // The limit given to DecodeOnUse is kept for this second reading of the header.
    const std::shared_ptr<Texture> decoded = Decode(encoded_, &error, maximumSide_);
    if (decoded != nullptr && decoded->Width() == width_ && decoded->Height() == height_) {
        rgba_ = std::move(decoded->rgba_);
    } else {
        Log::Error("the picture does not decode when drawn, so it stays transparent: " +
                       (decoded != nullptr ? std::string("its size is not its header's") : error),
                   AssetPath());
        // Zeros in the header's size keep PixelAt's indexes in range.
        rgba_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0);
    }
    // Empty encoded bytes mean the decoding is over, after a failure too, so it is tried and
    // logged once.
    encoded_ = {};
    return rgba_;
}

Color Texture::PixelAt(int x, int y) const {
    // Checked before Pixels is called, so a point outside decodes nothing.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return Color::Clear();
    }
    const std::vector<std::uint8_t>& rgba = Pixels();
    // In a picture 4 wide, x 1 and y 2 give (2 * 4 + 1) * 4 = 36.
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
}

}  // namespace Engine

#include "engine/render/Texture.h"

#include <algorithm>

#include "engine/render/JpegDecoder.h"
#include "engine/render/PngDecoder.h"

namespace Engine {
namespace {

std::uint64_t nextTextureId = 1;
Texture::ReleaseHook releaseHook = nullptr;

std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba)
    : width_(width), height_(height), rgba_(std::move(rgba)), id_(nextTextureId++) {
    const std::size_t expected =
        static_cast<std::size_t>(std::max(width_, 0)) * static_cast<std::size_t>(std::max(height_, 0)) * 4;
    rgba_.resize(expected);
}

Texture::~Texture() {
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

Color Texture::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return Color::Clear();
    }
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    return {rgba_[i] / 255.0f, rgba_[i + 1] / 255.0f, rgba_[i + 2] / 255.0f, rgba_[i + 3] / 255.0f};
}

}  // namespace Engine

#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/math/Color.h"

namespace Engine {

// An image in memory: width × height pixels of 8-bit RGBA, rows from the top. The platform
// back end uploads it once and frees its copy when the texture is destroyed. A texture decoded on
// use keeps its encoded picture until its pixels are first asked for, so a run that draws nothing
// (headless) never holds them.
class Texture : public Asset {
    struct Key {
        explicit Key() = default;
    };

public:
    // Pictures larger than this on either side are refused before decoding.
    static constexpr int kMaximumSide = 8192;

    Texture(int width, int height, std::vector<std::uint8_t> rgba);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture() override;
    // A single-colour texture (placeholders, tests).
    static std::shared_ptr<Texture> Solid(int width, int height, Color color);
    // Decodes PNG or JPEG bytes (told apart by their signature; no other format is read);
    // nullptr (and the reason in `error`) when they do not decode or a side is over maximumSide.
    static std::shared_ptr<Texture> Decode(std::span<const std::uint8_t> bytes, std::string* error = nullptr,
                                           int maximumSide = kMaximumSide);
    // The same picture with only its header read now (the size, checked as Decode checks it):
    // the pixels are decoded when first asked for. Should they not decode then, the failure is
    // logged and the texture is transparent.
    static std::shared_ptr<Texture> DecodeOnUse(std::vector<std::uint8_t> bytes, std::string* error = nullptr,
                                                int maximumSide = kMaximumSide);
    Texture(Key, int width, int height, std::vector<std::uint8_t> encoded, int maximumSide);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<std::uint8_t>& Pixels() const;
    Color PixelAt(int x, int y) const;
    // Whether the pixels are still to be decoded (DecodeOnUse, and nothing asked for them yet).
    bool PixelsPending() const { return !encoded_.empty(); }

    // A number the platform back end keys its uploaded copy by; a back end registers a release
    // callback to free it when the texture goes.
    std::uint64_t Id() const { return id_; }
    using ReleaseHook = void (*)(std::uint64_t id);
    static void SetReleaseHook(ReleaseHook hook);

private:
    int width_;
    int height_;
    // Decoded from encoded_ on first use, for textures decoded on use.
    mutable std::vector<std::uint8_t> rgba_;
    mutable std::vector<std::uint8_t> encoded_;
    int maximumSide_ = kMaximumSide;
    std::uint64_t id_;
};

}  // namespace Engine

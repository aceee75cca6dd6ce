#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/render/RenderFwd.h"

namespace Engine {

// PNG pictures decoded with libpng into 8-bit RGBA, rows from the top: palette, grey and 16-bit
// pictures are expanded (16-bit samples keep their high byte), a missing alpha channel is opaque,
// interlaced pictures are put together, and gamma or colour-space chunks change no pixel.
class PngDecoder {
public:
    // Whether the bytes start with the PNG signature.
    static bool HasSignature(std::span<const std::uint8_t> bytes);
    // nullptr, with the reason in `error`, for a picture that does not decode or has a side over
    // maximumSide (read from the header, before anything is allocated).
    static std::shared_ptr<Texture> Decode(std::span<const std::uint8_t> bytes, int maximumSide,
                                           std::string& error);
    // The picture's size from its header, checked against maximumSide as Decode does; false, with
    // the reason in `error`, when the header is missing or a side is too large.
    static bool ReadSize(std::span<const std::uint8_t> bytes, int maximumSide, int& width, int& height,
                         std::string& error);
};

}  // namespace Engine

#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/render/RenderFwd.h"

namespace Engine {

// JPEG pictures decoded with libjpeg-turbo's TurboJPEG interface into 8-bit RGBA, rows from the
// top (opaque; grey pictures become grey RGB). CMYK pictures are refused: they are print files,
// and their colours cannot be shown right without their colour profile.
class JpegDecoder {
public:
    // Whether the bytes start like a JPEG stream (a start-of-image marker, then another marker).
    static bool HasSignature(std::span<const std::uint8_t> bytes);
    // nullptr, with the reason in `error`, for a picture that does not decode cleanly (warnings
    // such as a truncated stream count as failures) or has a side over maximumSide (read from the
    // header, before anything is allocated).
    static std::shared_ptr<Texture> Decode(std::span<const std::uint8_t> bytes, int maximumSide,
                                           std::string& error);
    // The picture's size from its header, checked as Decode checks it (CMYK refused, each side
    // up to maximumSide); false, with the reason in `error`, when it would not decode for that.
    static bool ReadSize(std::span<const std::uint8_t> bytes, int maximumSide, int& width, int& height,
                         std::string& error);
};

}  // namespace Engine

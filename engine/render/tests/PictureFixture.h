#pragma once

#include <png.h>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace Engine::Testing {

// A PNG as the test wants it laid out, written with libpng: any colour type and bit depth,
// interlaced or not, with the optional chunks the decoder must not be misled by.
struct PngPicture {
    // `rowSamples` are the rows as the PNG stores them: packed below 8 bits, big-endian at 16.
    PngPicture(int type, int depth, png_uint_32 columns, png_uint_32 rows,
               std::vector<std::uint8_t> rowSamples)
        : colorType(type), bitDepth(depth), width(columns), height(rows), samples(std::move(rowSamples)) {}

    PngPicture Palette(std::vector<png_color> colours, std::vector<std::uint8_t> alpha = {}) const {
        PngPicture copy = *this;
        copy.palette = std::move(colours);
        copy.paletteAlpha = std::move(alpha);
        return copy;
    }
    PngPicture Transparent(png_color_16 colour) const {
        PngPicture copy = *this;
        copy.transparent = colour;
        return copy;
    }
    PngPicture Gamma(double value) const {
        PngPicture copy = *this;
        copy.gamma = value;
        return copy;
    }
    PngPicture Srgb() const {
        PngPicture copy = *this;
        copy.srgb = true;
        return copy;
    }
    PngPicture Interlaced() const {
        PngPicture copy = *this;
        copy.interlaced = true;
        return copy;
    }

    int colorType;
    int bitDepth;
    png_uint_32 width;
    png_uint_32 height;
    std::vector<std::uint8_t> samples;
    std::vector<png_color> palette;
    std::vector<std::uint8_t> paletteAlpha;   // a tRNS chunk of a palette picture
    std::optional<png_color_16> transparent;  // a tRNS chunk of a grey or RGB picture
    std::optional<double> gamma;              // a gAMA chunk
    bool srgb = false;                        // an sRGB chunk
    bool interlaced = false;
};

std::vector<std::uint8_t> EncodePng(const PngPicture& picture);

// A JPEG of the pixels (in TurboJPEG's pixel format `format`), written with TurboJPEG.
std::vector<std::uint8_t> EncodeJpeg(int width, int height, int format,
                                     const std::vector<std::uint8_t>& pixels, int subsampling,
                                     int quality = 100);

}  // namespace Engine::Testing

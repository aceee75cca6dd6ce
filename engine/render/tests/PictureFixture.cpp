/*
 * Encodes test pictures in memory with libpng and TurboJPEG. For a PNG, EncodePng prepares the row
 * pointers and the output vector, Write makes the libpng calls, and Append collects the bytes they
 * produce. Either encoder throws when its library reports a failure, after freeing that library's
 * objects.
 */
#include "engine/render/tests/PictureFixture.h"

#include <turbojpeg.h>

#include <csetjmp>
#include <stdexcept>

namespace Engine::Testing {
namespace {

// The io pointer is the vector EncodePng passed to png_set_write_fn; libpng calls this repeatedly
// with pieces of the file.
void Append(png_structp png, png_bytep data, std::size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void Flush(png_structp) {}

// The libpng calls, behind their own jump point (nothing with a destructor lives here).
bool Write(png_structp png, png_infop info, const PngPicture& picture, png_bytepp rows) {
    // A libpng error in the calls below jumps back here with a nonzero value, so Write returns
    // false and EncodePng can clean up before throwing.
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    png_set_IHDR(png, info, picture.width, picture.height, picture.bitDepth, picture.colorType,
                 picture.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // Optional chunks are set before png_write_info, which writes those that precede the image
    // data.
    if (!picture.palette.empty()) {
        png_set_PLTE(png, info, picture.palette.data(), static_cast<int>(picture.palette.size()));
    }
    // A palette's tRNS is a list of alphas by index, while a grey or RGB picture's is the one
    // colour to treat as transparent.
    if (!picture.paletteAlpha.empty()) {
        png_set_tRNS(png, info, picture.paletteAlpha.data(), static_cast<int>(picture.paletteAlpha.size()),
                     nullptr);
    }
    if (picture.transparent) {
        png_set_tRNS(png, info, nullptr, 0, &*picture.transparent);
    }
    if (picture.gamma) {
        png_set_gAMA(png, info, *picture.gamma);
    }
    if (picture.srgb) {
        png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
    }
    png_write_info(png, info);
    // Writes every Adam7 pass itself when the picture is interlaced, so the rows are given whole
    // either way.
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const PngPicture& picture) {
    std::vector<std::uint8_t> bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &bytes, Append, Flush);
    // Two rows of three 8-bit RGB pixels are 18 bytes, so each row has 9 and they start at 0 and
    // 9.
    const std::size_t rowBytes = picture.samples.size() / picture.height;
    std::vector<png_bytep> rows(picture.height);
    for (std::size_t y = 0; y < rows.size(); ++y) {
        // libpng's row type is not const, but writing without transformations only reads the
        // samples.
        rows[y] = const_cast<png_bytep>(picture.samples.data()) + y * rowBytes;
    }
    const bool written = Write(png, info, picture, rows.data());
    png_destroy_write_struct(&png, &info);
    if (!written) {
        throw std::runtime_error("the test picture cannot be written as a PNG");
    }
    return bytes;
}

std::vector<std::uint8_t> EncodeJpeg(int width, int height, int format,
                                     const std::vector<std::uint8_t>& pixels, int subsampling, int quality) {
    tjhandle handle = tjInitCompress();
    // Starting from null lets TurboJPEG allocate the buffer, which is why tjFree releases it. The
    // zero pitch in the call means rows without padding.
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    const int status =
        tjCompress2(handle, pixels.data(), width, 0, height, format, &jpeg, &size, subsampling, quality, 0);
    // Copied before the buffer is freed; a failure copies nothing.
    std::vector<std::uint8_t> bytes(jpeg, jpeg + (status == 0 ? size : 0));
    tjFree(jpeg);
    tjDestroy(handle);
    if (status != 0) {
        throw std::runtime_error("the test picture cannot be written as a JPEG");
    }
    return bytes;
}

}  // namespace Engine::Testing

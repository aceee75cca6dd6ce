#include "engine/render/PngDecoder.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/render/PictureLimits.h"
#include "engine/render/Texture.h"

namespace Engine {
namespace {

constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// The signature, then the first chunk's length and type, then the width and the height.
constexpr std::size_t kHeaderBytes = 24;
constexpr std::size_t kFirstChunkType = 12;
constexpr std::size_t kWidthAt = 16;
constexpr std::size_t kHeightAt = 20;

// What libpng's callbacks share with the read: the bytes and the last error. Plain data, because
// libpng reports an error by a longjmp out of its own frames.
struct PngInput {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t offset;
    char message[160];
};

[[noreturn]] void OnError(png_structp png, png_const_charp message) {
    auto* input = static_cast<PngInput*>(png_get_error_ptr(png));
    std::snprintf(input->message, sizeof input->message, "%s", message);
    png_longjmp(png, 1);
}

// Warnings (an odd colour profile, a damaged ancillary chunk) change nothing that is drawn.
void OnWarning(png_structp, png_const_charp) {}

void OnRead(png_structp png, png_bytep out, std::size_t length) {
    auto* input = static_cast<PngInput*>(png_get_io_ptr(png));
    if (length > input->size - input->offset) {
        png_error(png, "the data ends early");
    }
    std::memcpy(out, input->data + input->offset, length);
    input->offset += length;
}

std::uint32_t BigEndian32(const std::uint8_t* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

// The read and info structures of one picture, destroyed together.
class PngReadStructs {
public:
    explicit PngReadStructs(PngInput& input)
        : png_(png_create_read_struct(PNG_LIBPNG_VER_STRING, &input, OnError, OnWarning)),
          info_(png_ != nullptr ? png_create_info_struct(png_) : nullptr) {
        if (png_ != nullptr) {
            png_set_read_fn(png_, &input, OnRead);
        }
    }
    ~PngReadStructs() {
        if (png_ != nullptr) {
            png_destroy_read_struct(&png_, info_ != nullptr ? &info_ : nullptr, nullptr);
        }
    }
    PngReadStructs(const PngReadStructs&) = delete;
    PngReadStructs& operator=(const PngReadStructs&) = delete;

    bool Valid() const { return png_ != nullptr && info_ != nullptr; }
    png_structp Png() const { return png_; }
    png_infop Info() const { return info_; }

private:
    png_structp png_;
    png_infop info_;
};

// The two steps that call into libpng. Each sets its own jump point and holds nothing with a
// destructor, so the longjmp of an error crosses only libpng's C frames; the caller owns the
// structures and the pixels.

// Reads the chunks before the pixels and asks for 8-bit RGBA. No gamma or colour-space
// conversion is asked for, so those chunks leave the samples as they are stored.
bool ReadInfo(png_structp png, png_infop info, png_uint_32 maximumSide) {
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    png_set_user_limits(png, maximumSide, maximumSide);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
    png_read_info(png, info);
    const png_byte colorType = png_get_color_type(png, info);
    png_set_expand(png);  // palette to RGB, grey under 8 bits to 8, a transparent colour to alpha
    png_set_strip_16(png);
    if ((colorType & PNG_COLOR_MASK_COLOR) == 0) {
        png_set_gray_to_rgb(png);
    }
    if ((colorType & PNG_COLOR_MASK_ALPHA) == 0 && png_get_valid(png, info, PNG_INFO_tRNS) == 0) {
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return true;
}

bool ReadRows(png_structp png, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    return true;
}

std::shared_ptr<Texture> Refuse(std::string& error, const char* reason) {
    error = std::string("image does not decode: ") + reason;
    return nullptr;
}

}  // namespace

bool PngDecoder::HasSignature(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= sizeof kSignature && std::memcmp(bytes.data(), kSignature, sizeof kSignature) == 0;
}

bool PngDecoder::ReadSize(std::span<const std::uint8_t> bytes, int maximumSide, int& width, int& height,
                          std::string& error) {
    if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data() + kFirstChunkType, "IHDR", 4) != 0) {
        Refuse(error, "the PNG header is missing");
        return false;
    }
    const std::uint32_t wide = BigEndian32(bytes.data() + kWidthAt);
    const std::uint32_t high = BigEndian32(bytes.data() + kHeightAt);
    if (!PictureLimits::Check(wide, high, maximumSide, error)) {
        return false;
    }
    width = static_cast<int>(wide);
    height = static_cast<int>(high);
    return true;
}

std::shared_ptr<Texture> PngDecoder::Decode(std::span<const std::uint8_t> bytes, int maximumSide,
                                            std::string& error) {
    // The size is read from the header first, so a hostile picture cannot make us allocate for it.
    int wide = 0;
    int high = 0;
    if (!ReadSize(bytes, maximumSide, wide, high, error)) {
        return nullptr;
    }
    const auto width = static_cast<std::uint32_t>(wide);
    const auto height = static_cast<std::uint32_t>(high);
    PngInput input{bytes.data(), bytes.size(), 0, {}};
    const PngReadStructs structs(input);
    if (!structs.Valid()) {
        return Refuse(error, "libpng does not start");
    }
    if (!ReadInfo(structs.Png(), structs.Info(), static_cast<png_uint_32>(maximumSide))) {
        return Refuse(error, input.message);
    }
    const std::size_t rowBytes = std::size_t{width} * 4;
    if (png_get_image_width(structs.Png(), structs.Info()) != width ||
        png_get_image_height(structs.Png(), structs.Info()) != height ||
        png_get_rowbytes(structs.Png(), structs.Info()) != rowBytes) {
        return Refuse(error, "the PNG does not expand to 8-bit RGBA");
    }
    std::vector<std::uint8_t> rgba(rowBytes * height);
    std::vector<png_bytep> rows(height);
    for (std::size_t y = 0; y < rows.size(); ++y) {
        rows[y] = rgba.data() + y * rowBytes;
    }
    if (!ReadRows(structs.Png(), rows.data())) {
        return Refuse(error, input.message);
    }
    return std::make_shared<Texture>(static_cast<int>(width), static_cast<int>(height), std::move(rgba));
}

}  // namespace Engine

// Decoding pictures into textures: what decodes to which pixels, and what is refused.
//
// Sections:
//   textures         a PNG's pixels, the size limit, solid textures
//   PNG colour types every colour type and depth, gamma chunks, interlacing
//   JPEG             colour and grey pictures, CMYK refused
//   hostile input    foreign formats, truncated and damaged data, oversized headers
//   decoded on use   the size from the header, the pixels when asked for, late failures

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <png.h>
#include <stb/stb_image_write.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/render/tests/PictureFixture.h"
#include "engine/testing/CapturedLog.h"

namespace Engine::Testing {
namespace {

using ::testing::HasSubstr;

// ---- textures ----

// A PNG of the given RGBA rows (top row first), written by stb_image_write.
std::vector<std::uint8_t> Png(int width, int height, const std::vector<std::uint8_t>& rgba) {
    std::vector<std::uint8_t> bytes;
    // The lambda captures nothing, so it converts to the plain function pointer stb takes; the
    // vector travels through `context` instead. Appending gives the right bytes however many
    // pieces the writer hands over.
    const auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        const auto* begin = static_cast<const std::uint8_t*>(data);
        out->insert(out->end(), begin, begin + size);
    };
    // 4 channels and a stride of width * 4 bytes: the rows lie end to end without padding, so a
    // picture 3 wide has 12 bytes a row.
    stbi_write_png_to_func(append, &bytes, width, height, 4, rgba.data(), width * 4);
    return bytes;
}

// The six pixels all differ and the sides are unequal, so a flipped, mirrored or transposed
// picture cannot pass for the right one.
class TextureDecodeTest : public ::testing::Test {
protected:
    // 3 x 2: red, green, blue on top; white, half-transparent black, clear below.
    const std::vector<std::uint8_t> pixels{255, 0,   0,   255, 0, 255, 0, 255, 0, 0, 255, 255,
                                           255, 255, 255, 255, 0, 0,   0, 128, 0, 0, 0,   0};
    // Built from `pixels`, which must stay declared above it: members are initialised in the order
    // they are declared.
    const std::vector<std::uint8_t> png = Png(3, 2, pixels);
};

TEST_F(TextureDecodeTest, APngDecodesToItsPixelsRowsFromTheTop) {
    std::string error;
    const auto texture = Texture::Decode(png, &error);
    ASSERT_NE(texture, nullptr) << error;
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_EQ(texture->Height(), 2);
    EXPECT_EQ(texture->Pixels(), pixels);
    // The last pixel of the top row is blue; with the rows upside down the clear one would be
    // here. Color's channels run from 0 to 1, so byte 255 reads as 1.
    EXPECT_EQ(texture->PixelAt(2, 0), (Color{0, 0, 1, 1}));
    // Pixel (1, 1) starts at byte (1 * 3 + 1) * 4 = 16, and its alpha, byte 19, is 128, which
    // reads as about 0.502.
    EXPECT_NEAR(texture->PixelAt(1, 1).a, 128.0f / 255.0f, 1e-6);
    // Column 3 is one past the last. It must read as clear and not run on into the next row, whose
    // first pixel is white.
    EXPECT_EQ(texture->PixelAt(3, 0), Color::Clear());
}

TEST_F(TextureDecodeTest, TruncatedOversizedOrForeignBytesAreRefused) {
    std::string error;
    EXPECT_EQ(Texture::Decode(std::span(png).first(png.size() / 2), &error), nullptr);
    EXPECT_FALSE(error.empty());
    // The third argument is the size limit. With 2 the width of 3 is too much, though the same
    // bytes decode without it in the test above.
    EXPECT_EQ(Texture::Decode(png, &error, 2), nullptr);
    EXPECT_THAT(error, HasSubstr("3 x 2 pixels is too large"));
    const std::vector<std::uint8_t> text{'h', 'e', 'l', 'l', 'o'};
    EXPECT_EQ(Texture::Decode(text, &error), nullptr);
    EXPECT_THAT(error, HasSubstr("not a PNG or JPEG image"));
    EXPECT_EQ(Texture::Decode({}, &error), nullptr);
}

TEST(TextureSolidTest, ANegativeSideGivesAnEmptyTexture) {
    // A negative side counts as 0: the texture still exists, but with no columns it has no pixels,
    // whatever its height.
    const auto texture = Texture::Solid(-4, 3, Color::White());
    EXPECT_EQ(texture->Width(), 0);
    EXPECT_TRUE(texture->Pixels().empty());
    EXPECT_EQ(Texture::Solid(2, 1, Color{1, 0, 0, 1})->PixelAt(1, 0), (Color{1, 0, 0, 1}));
}

// ---- PNG colour types ----

TEST(PngDecodeTest, EveryColourTypeAndDepthExpandsToEightBitRgbaUnchangedByGammaChunks) {
    const png_color red{255, 0, 0};
    const png_color green{0, 255, 0};
    const png_color blue{0, 0, 255};
    // Each case gives stored samples and the RGBA bytes expected. Samples under 8 bits are packed
    // from the high bit: 0b1010'0000 at depth 1 is 1, 0, 1, so 255, 0, 255, and 0b0001'1000 at
    // depth 2 is palette entries 0, 1, 2. That palette has alphas for only two of its three
    // colours, so blue stays opaque. Of a 16-bit sample the first byte is kept: 0x12, 0x34 gives
    // 0x12. A pixel that matches the transparent value exactly gets alpha 0.
    const struct {
        const char* name;
        PngPicture picture;
        std::vector<std::uint8_t> rgba;
    } cases[] = {
        {"grey 8", {PNG_COLOR_TYPE_GRAY, 8, 2, 1, {0x00, 0x80}}, {0, 0, 0, 255, 128, 128, 128, 255}},
        {"grey 1",
         {PNG_COLOR_TYPE_GRAY, 1, 3, 1, {0b1010'0000}},
         {255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255}},
        {"grey 16 keeps the high byte",
         {PNG_COLOR_TYPE_GRAY, 16, 1, 1, {0xAB, 0xFF}},
         {0xAB, 0xAB, 0xAB, 255}},
        {"grey and alpha", {PNG_COLOR_TYPE_GRAY_ALPHA, 8, 1, 1, {10, 20}}, {10, 10, 10, 20}},
        {"grey with a transparent value",
         PngPicture(PNG_COLOR_TYPE_GRAY, 8, 2, 1, {7, 9}).Transparent({0, 0, 0, 0, 9}),
         {7, 7, 7, 255, 9, 9, 9, 0}},
        {"RGB 8", {PNG_COLOR_TYPE_RGB, 8, 1, 1, {1, 2, 3}}, {1, 2, 3, 255}},
        {"RGB 16",
         {PNG_COLOR_TYPE_RGB, 16, 1, 1, {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC}},
         {0x12, 0x56, 0x9A, 255}},
        {"RGB with a transparent colour",
         PngPicture(PNG_COLOR_TYPE_RGB, 8, 2, 1, {1, 2, 3, 4, 5, 6}).Transparent({0, 4, 5, 6, 0}),
         {1, 2, 3, 255, 4, 5, 6, 0}},
        {"RGBA 16", {PNG_COLOR_TYPE_RGBA, 16, 1, 1, {1, 0, 2, 0, 3, 0, 0x80, 0xFF}}, {1, 2, 3, 0x80}},
        {"palette 8",
         PngPicture(PNG_COLOR_TYPE_PALETTE, 8, 2, 1, {1, 0}).Palette({red, green}),
         {0, 255, 0, 255, 255, 0, 0, 255}},
        {"palette 2 with alpha",
         PngPicture(PNG_COLOR_TYPE_PALETTE, 2, 3, 1, {0b0001'1000}).Palette({red, green, blue}, {255, 0}),
         {255, 0, 0, 255, 0, 255, 0, 0, 0, 0, 255, 255}},
        {"linear gamma chunk",
         PngPicture(PNG_COLOR_TYPE_RGB, 8, 1, 1, {100, 150, 200}).Gamma(1.0),
         {100, 150, 200, 255}},
        {"sRGB chunk",
         PngPicture(PNG_COLOR_TYPE_RGBA, 8, 1, 1, {100, 150, 200, 50}).Srgb(),
         {100, 150, 200, 50}},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto texture = Texture::Decode(EncodePng(c.picture), &error);
        // ASSERT ends the test at the first picture that fails, as the lines below dereference the
        // texture.
        ASSERT_NE(texture, nullptr) << c.name << ": " << error;
        EXPECT_EQ(texture->Width(), static_cast<int>(c.picture.width)) << c.name;
        EXPECT_EQ(texture->Pixels(), c.rgba) << c.name;
    }
}

TEST(PngDecodeTest, AnInterlacedPictureIsPutTogether) {
    std::vector<std::uint8_t> rgba;
    // 9 x 9 = 81 pixels. Red counts up while green counts down, so every pixel is different and a
    // misplaced one shows. A side of 9 goes one past the 8 x 8 pattern that PNG interlacing
    // repeats, so the start of a second pattern must come out right too.
    for (std::uint8_t i = 0; i < 81; ++i) {
        rgba.insert(rgba.end(), {i, static_cast<std::uint8_t>(255 - i), 7, 255});
    }
    const auto texture =
        Texture::Decode(EncodePng(PngPicture(PNG_COLOR_TYPE_RGBA, 8, 9, 9, rgba).Interlaced()));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Pixels(), rgba);
}

// ---- JPEG ----

// Solid blocks of 8 x 8 pixels decode to their colours within the rounding of the DCT.
void ExpectNear(const Texture& texture, int x, int y, std::vector<int> rgba, const char* name) {
    // The byte offset of the pixel in RGBA rows without padding: (3, 4) in a texture 16 wide
    // starts at (4 * 16 + 3) * 4 = 268.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(texture.Width()) +
                           static_cast<std::size_t>(x)) *
                          4;
    for (std::size_t k = 0; k < 4; ++k) {
        // JPEG is lossy, so a channel may be off by up to 3: for 200, anything from 197 to 203
        // passes. `rgba` must have four entries.
        EXPECT_LE(std::abs(texture.Pixels()[i + k] - rgba[k]), 3)
            << name << " at " << x << "," << y << " channel " << k;
    }
}

TEST(JpegDecodeTest, ColourAndGreyPicturesDecodeToOpaqueRgba) {
    // 16 x 8: a red block, then a blue one.
    std::vector<std::uint8_t> rgb;
    std::vector<std::uint8_t> grey;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) {
            // The colours meet at column 8, the border between two 8 x 8 JPEG blocks, so each
            // block holds one flat colour and neither bleeds into the other.
            const bool left = x < 8;
            rgb.insert(rgb.end(), {static_cast<std::uint8_t>(left ? 200 : 20), 30,
                                   static_cast<std::uint8_t>(left ? 40 : 220)});
            grey.push_back(left ? 60 : 190);
        }
    }
    // JPEG has no alpha, so both cases expect 255 for it, and the grey value is repeated in red,
    // green and blue.
    const struct {
        const char* name;
        std::vector<std::uint8_t> jpeg;
        std::vector<int> left;
        std::vector<int> right;
    } cases[] = {
        {"RGB 4:4:4", EncodeJpeg(16, 8, TJPF_RGB, rgb, TJSAMP_444), {200, 30, 40, 255}, {20, 30, 220, 255}},
        {"grey", EncodeJpeg(16, 8, TJPF_GRAY, grey, TJSAMP_GRAY), {60, 60, 60, 255}, {190, 190, 190, 255}},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto texture = Texture::Decode(c.jpeg, &error);
        ASSERT_NE(texture, nullptr) << c.name << ": " << error;
        // ASSERT, because the offsets ExpectNear works out would point at other pixels, or past
        // the last one, if the size were wrong.
        ASSERT_EQ(texture->Width(), 16);
        ASSERT_EQ(texture->Height(), 8);
        ExpectNear(*texture, 3, 4, c.left, c.name);
        ExpectNear(*texture, 12, 4, c.right, c.name);
    }
    // Chroma shared by 2 x 2 pixels blurs the colour edge only.
    const auto subsampled = Texture::Decode(EncodeJpeg(16, 8, TJPF_RGB, rgb, TJSAMP_420));
    ASSERT_NE(subsampled, nullptr);
    // Column 1 is well away from the edge at column 8, near which the chroma of both colours
    // mixes.
    ExpectNear(*subsampled, 1, 4, {200, 30, 40, 255}, "RGB 4:2:0");
}

// The Adobe marker's transform byte: 2 says YCCK, 0 plain CMYK.
std::vector<std::uint8_t> WithAdobeTransform(std::vector<std::uint8_t> jpeg, std::uint8_t transform) {
    // The JPEG passed in must have an Adobe marker. Its transform byte lies 11 bytes after the
    // start of the name: 5 for the name, 2 for the version and twice 2 for flags.
    const std::string adobe = "Adobe";
    const auto at = std::search(jpeg.begin(), jpeg.end(), adobe.begin(), adobe.end());
    EXPECT_NE(at, jpeg.end());
    *(at + 11) = transform;
    return jpeg;
}

TEST(JpegDecodeTest, CmykPicturesAreRefused) {
    const std::vector<std::uint8_t> cmyk(8 * 8 * 4, 100);
    // TurboJPEG stores CMYK pixels as YCCK, so the plain CMYK picture is made from the same bytes
    // by changing the transform byte.
    const std::vector<std::uint8_t> ycck = EncodeJpeg(8, 8, TJPF_CMYK, cmyk, TJSAMP_444);
    for (const auto& jpeg : {ycck, WithAdobeTransform(ycck, 0)}) {
        std::string error;
        EXPECT_EQ(Texture::Decode(jpeg, &error), nullptr);
        EXPECT_EQ(error, "image does not decode: CMYK JPEG images are not supported");
    }
}

// ---- hostile input ----

std::vector<std::uint8_t> Bytes(const std::string& text) {
    // A std::string can hold zero bytes, but a literal with zeros in it must be given with its
    // length, or the string ends at the first zero.
    return {text.begin(), text.end()};
}

// A PNG that is only its signature and a header chunk of that size.
std::vector<std::uint8_t> PngHeader(std::uint32_t width, std::uint32_t height) {
    // 16 bytes: 8 of signature, 4 for the chunk's length (0x0d, or 13) and 4 for its type.
    std::vector<std::uint8_t> bytes = Bytes(std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16));
    for (const std::uint32_t side : {width, height}) {
        // Highest byte first, as PNG stores its numbers: 100000 is 0x000186A0 and goes out as 00,
        // 01, 86, A0.
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes.push_back(static_cast<std::uint8_t>(side >> shift));
        }
    }
    // Bit depth 8, colour type 6 (RGBA), then 0 for compression, filter and interlacing complete
    // the 13 bytes. The last four fill the checksum's place with zeros; the table of reasons below
    // expects the size to be named, not the checksum.
    bytes.insert(bytes.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    return bytes;
}

// The JPEG with the height and width of its frame header replaced.
std::vector<std::uint8_t> WithJpegSize(std::vector<std::uint8_t> jpeg, std::uint16_t side) {
    // Starts behind the two bytes that open a JPEG. The bound keeps i + 8, the last byte written,
    // inside the data.
    for (std::size_t i = 2; i + 9 < jpeg.size(); ++i) {
        // FF C0 opens a baseline frame header. Then come 2 bytes of length and 1 of precision, the
        // height at i + 5 and the width at i + 7.
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            for (const std::size_t at : {i + 5, i + 7}) {
                // High byte first: 60000 is 0xEA60, stored as EA, 60.
                jpeg[at] = static_cast<std::uint8_t>(side >> 8);
                jpeg[at + 1] = static_cast<std::uint8_t>(side);
            }
            return jpeg;
        }
    }
    // ADD_FAILURE fails the test but lets it run on, so a picture still has to be returned.
    ADD_FAILURE() << "no frame header";
    return jpeg;
}

TEST(PictureDecodeTest, HostileTruncatedAndForeignBytesAreRefusedWithAReason) {
    const std::vector<std::uint8_t> png =
        EncodePng({PNG_COLOR_TYPE_RGBA, 8, 4, 4, std::vector<std::uint8_t>(64, 9)});
    const std::vector<std::uint8_t> jpeg =
        EncodeJpeg(16, 16, TJPF_GRAY, std::vector<std::uint8_t>(256, 80), TJSAMP_GRAY);
    std::vector<std::uint8_t> noise(64 * 64);
    // 7919 leaves 138 when divided by 251, so the values run 0, 138, 25, 163 and neighbours differ
    // widely. Such pixels compress badly, which makes them the bulk of the file, so that cutting
    // off its last quarter ends inside them.
    for (std::size_t i = 0; i < noise.size(); ++i) {
        noise[i] = static_cast<std::uint8_t>(i * 7919 % 251);
    }
    const std::vector<std::uint8_t> noisyJpeg = EncodeJpeg(64, 64, TJPF_GRAY, noise, TJSAMP_GRAY);
    std::vector<std::uint8_t> corruptPng = png;
    corruptPng[corruptPng.size() - 20] ^= 0xFF;  // inside the pixel data: its checksum fails
    const std::string sixteenBitPnm = std::string("P6\n1 1\n65535\n") + std::string(68, 'x');
    // `reason` is only the start of the message, as the rest depends on the damage. Bytes that
    // open with a PNG or JPEG signature must fail in decoding or over their size, while other
    // formats must be turned away as foreign, even whole and valid pictures.
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"empty", {}, "no image data"},
        {"16-bit PNM of 81 bytes", Bytes(sixteenBitPnm), "not a PNG or JPEG image"},
        {"PNM", Bytes(std::string("P6\n1 1\n255\n\x01\x02\x03")), "not a PNG or JPEG image"},
        {"GIF",
         Bytes(std::string(
             "GIF89a\x01\0\x01\0\x80\0\0\0\0\0\xff\xff\xff!\xf9\x04\x01\0\0\0\0,\0\0\0\0\x01\0\x01\0\0"
             "\x02\x02"
             "D\x01\0;",
             43)),
         "not a PNG or JPEG image"},
        {"BMP",
         Bytes(std::string(
             "BM\x3a\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x01\0\0\0\x01\0\0\0\x01\0\x18\0\0\0\0\0\x04\0\0\0"
             "\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\x01\x02\x03\0",
             58)),
         "not a PNG or JPEG image"},
        {"PSD", Bytes(std::string("8BPS\0\x01\0\0\0\0\0\0\0\x03", 14)), "not a PNG or JPEG image"},
        {"text", Bytes("hello"), "not a PNG or JPEG image"},
        {"truncated PNG", std::vector(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2)),
         "image does not decode: "},
        {"PNG with damaged pixel data", corruptPng, "image does not decode: "},
        {"truncated JPEG",
         std::vector(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(jpeg.size() / 2)),
         "image does not decode: "},
        {"JPEG cut inside its pixel data",
         std::vector(noisyJpeg.begin(), noisyJpeg.end() - static_cast<std::ptrdiff_t>(noisyJpeg.size() / 4)),
         "image does not decode: "},
        {"PNG signature then garbage", Bytes(std::string("\x89PNG\r\n\x1a\n") + std::string(40, 'g')),
         "image does not decode: "},
        {"PNG signature alone", Bytes("\x89PNG\r\n\x1a\n"), "image does not decode: "},
        {"JPEG signature then garbage", Bytes(std::string("\xff\xd8\xff") + std::string(40, 'g')),
         "image does not decode: "},
        {"PNG header of 100000 x 100000", PngHeader(100000, 100000),
         "image of 100000 x 100000 pixels is too large"},
        {"PNG header of 0 x 5", PngHeader(0, 5), "image of 0 x 5 pixels is empty"},
        {"JPEG header of 60000 x 60000", WithJpegSize(jpeg, 60000),
         "image of 60000 x 60000 pixels is too large"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(Texture::Decode(c.bytes, &error), nullptr) << c.name;
        EXPECT_THAT(error, ::testing::StartsWith(c.reason)) << c.name;
    }
}

// ---- decoded on use ----

TEST(TextureDecodeOnUseTest, TheSizeComesAtOnceAndThePixelsWhenFirstAskedFor) {
    const std::vector<std::uint8_t> png =
        EncodePng({PNG_COLOR_TYPE_RGBA, 8, 4, 2, std::vector<std::uint8_t>(32, 77)});
    const std::vector<std::uint8_t> jpeg =
        EncodeJpeg(16, 8, TJPF_GRAY, std::vector<std::uint8_t>(128, 80), TJSAMP_GRAY);
    for (const auto& bytes : {png, jpeg}) {
        std::string error;
        const auto eager = Texture::Decode(bytes, &error);
        ASSERT_NE(eager, nullptr) << error;
        const auto texture = Texture::DecodeOnUse(bytes, &error);
        ASSERT_NE(texture, nullptr) << error;
        EXPECT_EQ(texture->Width(), eager->Width());
        EXPECT_EQ(texture->Height(), eager->Height());
        // Asking for the width and height has not started the decoding. This check must stay ahead
        // of the first PixelAt, which does start it.
        EXPECT_TRUE(texture->PixelsPending());
        EXPECT_EQ(texture->PixelAt(1, 1), eager->PixelAt(1, 1));
        EXPECT_FALSE(texture->PixelsPending());
        EXPECT_EQ(texture->Pixels(), eager->Pixels());
    }
}

// What the header shows is refused at once, with the reason Decode gives.
TEST(TextureDecodeOnUseTest, HeadersThatDoNotDecodeAreRefusedAtOnce) {
    const std::vector<std::uint8_t> cmyk =
        EncodeJpeg(8, 8, TJPF_CMYK, std::vector<std::uint8_t>(8 * 8 * 4, 100), TJSAMP_444);
    // These fail on what can be seen up to the header. Damaged pixel data is not among them,
    // because DecodeOnUse accepts it and only finds out later.
    const std::vector<std::uint8_t> cases[] = {{},
                                               Bytes("hello"),
                                               PngHeader(100000, 100000),
                                               PngHeader(0, 5),
                                               Bytes("\x89PNG\r\n\x1a\n"),
                                               cmyk,
                                               Bytes(std::string("\xff\xd8\xff") + std::string(40, 'g'))};
    for (const auto& bytes : cases) {
        std::string eager;
        std::string onUse;
        EXPECT_EQ(Texture::Decode(bytes, &eager), nullptr);
        EXPECT_EQ(Texture::DecodeOnUse(bytes, &onUse), nullptr);
        EXPECT_EQ(onUse, eager);
        // Without this, two empty reasons would pass as equal.
        EXPECT_FALSE(onUse.empty());
    }
}

// Pixels that turn out not to decode leave a transparent texture of the header's size, logged
// with the picture's path.
TEST(TextureDecodeOnUseTest, PixelsThatDoNotDecodeLaterAreTransparentAndLogged) {
    std::vector<std::uint8_t> png =
        EncodePng({PNG_COLOR_TYPE_RGBA, 8, 4, 4, std::vector<std::uint8_t>(64, 9)});
    png[png.size() - 20] ^= 0xFF;  // inside the pixel data: its checksum fails
    // This succeeds because the header is intact; the damage further back has not been looked at
    // yet.
    const auto texture = Texture::DecodeOnUse(png);
    ASSERT_NE(texture, nullptr);
    // Set before the pixels are first asked for, because the log entry made at that moment carries
    // the path.
    texture->SetAssetPath("sprites/broken.png");
    const CapturedLog log;
    EXPECT_EQ(texture->Pixels(), std::vector<std::uint8_t>(4 * 4 * 4, 0));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_THAT(log.Errors()[0].message, HasSubstr("does not decode"));
    EXPECT_EQ(log.Errors()[0].context, "sprites/broken.png");
    EXPECT_EQ(texture->PixelAt(0, 0), Color::Clear());
    // Still one entry: asking for pixels again must not log the failure a second time.
    EXPECT_EQ(log.Errors().size(), 1u);
}

}  // namespace
}  // namespace Engine::Testing

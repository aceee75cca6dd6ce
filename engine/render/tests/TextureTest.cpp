/*
 * Checks decoding, refusal of bad input and solid textures. Png encodes known pixels in memory, so
 * the decode tests need no picture files and can compare the result byte for byte. The fixture
 * shares one small picture whose six pixels all differ, which would expose swapped rows, columns
 * or channels.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <vector>

#include "engine/render/Texture.h"

namespace Engine::Testing {
namespace {

using ::testing::HasSubstr;

// A PNG of the given RGBA rows (top row first), written by stb_image_write.
std::vector<std::uint8_t> Png(int width, int height, const std::vector<std::uint8_t>& rgba) {
    std::vector<std::uint8_t> bytes;
    // The writer takes a plain function pointer, so the lambda captures nothing and reaches the
    // vector through the context argument.
    const auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        const auto* begin = static_cast<const std::uint8_t*>(data);
        out->insert(out->end(), begin, begin + size);
    };
    // The last argument is the distance between rows in bytes: four per pixel with no padding.
    stbi_write_png_to_func(append, &bytes, width, height, 4, rgba.data(), width * 4);
    return bytes;
}

class TextureDecodeTest : public ::testing::Test {
protected:
    // 3 x 2: red, green, blue on top; white, half-transparent black, clear below.
    const std::vector<std::uint8_t> pixels{255, 0,   0,   255, 0, 255, 0, 255, 0, 0, 255, 255,
                                           255, 255, 255, 255, 0, 0,   0, 128, 0, 0, 0,   0};
    // Built from pixels, so it has to be declared after it; members are initialised in that order.
    const std::vector<std::uint8_t> png = Png(3, 2, pixels);
};

TEST_F(TextureDecodeTest, APngDecodesToItsPixelsRowsFromTheTop) {
    std::string error;
    const auto texture = Texture::Decode(png, &error);
    ASSERT_NE(texture, nullptr) << error;
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_EQ(texture->Height(), 2);
    EXPECT_EQ(texture->Pixels(), pixels);
    EXPECT_EQ(texture->PixelAt(2, 0), (Color{0, 0, 1, 1}));
    // Pixel (1, 1) starts at byte 16, and its alpha at byte 19 is 128.
    EXPECT_NEAR(texture->PixelAt(1, 1).a, 128.0f / 255.0f, 1e-6);
    // With a width of 3 the last column is 2, so x = 3 reads as clear.
    EXPECT_EQ(texture->PixelAt(3, 0), Color::Clear());
}

TEST_F(TextureDecodeTest, TruncatedOversizedOrForeignBytesAreRefused) {
    std::string error;
    EXPECT_EQ(Texture::Decode(std::span(png).first(png.size() / 2), &error), nullptr);
    EXPECT_FALSE(error.empty());
    // The width of 3 exceeds the limit of 2, while the height of 2 is just allowed.
    EXPECT_EQ(Texture::Decode(png, &error, 2), nullptr);
    EXPECT_THAT(error, HasSubstr("3 x 2 pixels is too large"));
    const std::vector<std::uint8_t> text{'h', 'e', 'l', 'l', 'o'};
    EXPECT_EQ(Texture::Decode(text, &error), nullptr);
    EXPECT_THAT(error, HasSubstr("not a PNG or JPEG image"));
    // An empty span is turned down before stb_image sees it.
    EXPECT_EQ(Texture::Decode({}, &error), nullptr);
}

TEST(TextureSolidTest, ANegativeSideGivesAnEmptyTexture) {
    // The side of -4 is raised to 0, which makes 0 * 3 * 4 = 0 bytes.
    const auto texture = Texture::Solid(-4, 3, Color::White());
    EXPECT_EQ(texture->Width(), 0);
    EXPECT_TRUE(texture->Pixels().empty());
    EXPECT_EQ(Texture::Solid(2, 1, Color{1, 0, 0, 1})->PixelAt(1, 0), (Color{1, 0, 0, 1}));
}

}  // namespace
}  // namespace Engine::Testing

// cross-promo-tool: builds the built-in default cross-promotion from its JSON source: "cp_def.bin",
// the promotion's description as compact JSON text, and "cp_def_img.bin", its sprite sheet, a PNG
// drawn here (a friendly flat tile whose face bounces and blinks, one cell per frame). The sheet
// has --columns × --rows cells of the size the description's resolution names.
//
//   cross-promo-tool INPUT.json OUTPUT_FOLDER [--columns 4] [--rows 3]
//
// Exit codes: 0 built; 1 the input cannot be read or the output cannot be written; 2 the
// description is refused (not a promotion, no package name, no usable cell size, a sheet the game
// would not load).
#include <stb/stb_image_write.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "app/ToolFiles.h"
#include "engine/render/Texture.h"
#include "game/ads/CrossPromo.h"
#include "game/ads/CrossPromoData.h"
#include "game/ads/CrossPromoResponse.h"
#include "game/ads/StoreLink.h"
#include "game/sdk/json/JsonError.h"
#include "game/sdk/json/JsonText.h"

namespace {

constexpr int kFailed = 1;
constexpr int kRefused = 2;

using App::ToolFiles::ReadText;
using App::ToolFiles::WriteWhole;

struct Rgb {
    float r;
    float g;
    float b;
};

// An RGB picture that shapes are painted onto with anti-aliased edges.
class Canvas {
public:
    Canvas(int width, int height, Rgb background)
        : width_(width),
          height_(height),
          pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), background) {}

    // Paints over every pixel whose signed distance (pixels, negative inside) says it is covered.
    template <class Distance>
    void Fill(int left, int top, int size, Rgb colour, Distance distance) {
        for (int y = top; y < top + size; ++y) {
            for (int x = left; x < left + size; ++x) {
                const float coverage = std::clamp(
                    0.5f - distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), 0.0f, 1.0f);
                if (coverage > 0.0f) {
                    Rgb& pixel = pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                         static_cast<std::size_t>(x)];
                    pixel.r += (colour.r - pixel.r) * coverage;
                    pixel.g += (colour.g - pixel.g) * coverage;
                    pixel.b += (colour.b - pixel.b) * coverage;
                }
            }
        }
    }

    std::vector<std::uint8_t> Png() const {
        std::vector<std::uint8_t> rgba;
        rgba.reserve(pixels_.size() * 4);
        for (const Rgb& pixel : pixels_) {
            for (const float channel : {pixel.r, pixel.g, pixel.b}) {
                rgba.push_back(
                    static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)));
            }
            rgba.push_back(255);
        }
        std::vector<std::uint8_t> bytes;
        const auto append = [](void* context, void* data, int size) {
            auto* out = static_cast<std::vector<std::uint8_t>*>(context);
            const auto* begin = static_cast<const std::uint8_t*>(data);
            out->insert(out->end(), begin, begin + size);
        };
        stbi_write_png_to_func(append, &bytes, width_, height_, 4, rgba.data(), width_ * 4);
        return bytes;
    }

private:
    int width_;
    int height_;
    std::vector<Rgb> pixels_;
};

float Circle(float x, float y, float cx, float cy, float radius) {
    return std::hypot(x - cx, y - cy) - radius;
}

float Ellipse(float x, float y, float cx, float cy, float rx, float ry) {
    // Scaled to the smaller radius: close enough for edges of a pixel or two.
    const float scale = std::min(rx, ry);
    return (std::hypot((x - cx) / rx, (y - cy) / ry) - 1.0f) * scale;
}

float RoundedSquare(float x, float y, float left, float top, float size, float radius) {
    const float half = size / 2.0f;
    const float dx = std::abs(x - (left + half)) - (half - radius);
    const float dy = std::abs(y - (top + half)) - (half - radius);
    return std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f)) + std::min(std::max(dx, dy), 0.0f) - radius;
}

// One frame of the tile: a card on a teal ground with a smiling face that bounces once over the
// whole loop and blinks in one frame.
void DrawFrame(Canvas& canvas, int left, int top, int cell, int frame, int frames) {
    const auto s = static_cast<float>(cell);
    const auto l = static_cast<float>(left);
    const auto t = static_cast<float>(top);
    const float phase = static_cast<float>(frame) / static_cast<float>(frames);
    const float lift = 0.07f * std::abs(std::sin(std::numbers::pi_v<float> * 2.0f * phase));
    const bool blink = frame == frames / 2;

    constexpr Rgb kCard{1.0f, 0.957f, 0.863f};
    constexpr Rgb kShadow{0.87f, 0.82f, 0.72f};
    constexpr Rgb kFace{1.0f, 0.784f, 0.239f};
    constexpr Rgb kInk{0.227f, 0.18f, 0.224f};
    constexpr Rgb kCheek{1.0f, 0.58f, 0.55f};

    canvas.Fill(left, top, cell, kCard, [&](float x, float y) {
        return RoundedSquare(x, y, l + s * 0.08f, t + s * 0.08f, s * 0.84f, s * 0.16f);
    });
    const float shadowWidth = 0.22f - lift;
    canvas.Fill(left, top, cell, kShadow, [&](float x, float y) {
        return Ellipse(x, y, l + s * 0.5f, t + s * 0.83f, s * shadowWidth, s * 0.035f);
    });
    const float cx = l + s * 0.5f;
    const float cy = t + s * (0.5f - lift);
    canvas.Fill(left, top, cell, kFace, [&](float x, float y) { return Circle(x, y, cx, cy, s * 0.27f); });
    for (const float side : {-1.0f, 1.0f}) {
        canvas.Fill(left, top, cell, kCheek, [&](float x, float y) {
            return Circle(x, y, cx + side * s * 0.16f, cy + s * 0.06f, s * 0.045f);
        });
        canvas.Fill(left, top, cell, kInk, [&](float x, float y) {
            return Ellipse(x, y, cx + side * s * 0.095f, cy - s * 0.06f, s * 0.032f,
                           s * (blink ? 0.008f : 0.042f));
        });
    }
    canvas.Fill(left, top, cell, kInk, [&](float x, float y) {
        // The lower half of a ring: a smile.
        const float ring = std::abs(Circle(x, y, cx, cy + s * 0.01f, s * 0.13f)) - s * 0.018f;
        return y < cy + s * 0.02f ? std::max(ring, cy + s * 0.02f - y) : ring;
    });
}

std::vector<std::uint8_t> DrawSheet(int cell, int columns, int rows) {
    Canvas canvas(cell * columns, cell * rows, Rgb{0.306f, 0.773f, 0.757f});
    for (int frame = 0; frame < columns * rows; ++frame) {
        DrawFrame(canvas, (frame % columns) * cell, (frame / columns) * cell, cell, frame, columns * rows);
    }
    return canvas.Png();
}

// The description to build, or none (with the reason printed) when it is refused.
std::optional<Kavora::CrossPromoResponse> Accept(const std::string& text, const std::string& source) {
    try {
        Kavora::CrossPromoResponse response = Kavora::CrossPromoResponse::FromJsonText(text);
        if (!Kavora::StoreLink::IsPackageName(response.bundleId)) {
            std::cerr << "cross-promo-tool: " << source << ": bundleId \"" << response.bundleId
                      << "\" is not a package name; a tap would open nothing\n";
            return std::nullopt;
        }
        if (!response.campaignId.empty() && !Kavora::StoreLink::IsCampaignId(response.campaignId)) {
            std::cerr << "cross-promo-tool: " << source << ": campaignId may hold only letters, digits, "
                      << "\".\", \"_\" and \"-\"\n";
            return std::nullopt;
        }
        const auto cell = Kavora::CrossPromoData::ParseCellSize(response.resolution);
        if (!cell || *cell <= 0) {
            std::cerr << "cross-promo-tool: " << source << ": resolution \"" << response.resolution
                      << "\" names no cell size (such as 128x128)\n";
            return std::nullopt;
        }
        return response;
    } catch (const Kavora::JsonError& error) {
        std::cerr << "cross-promo-tool: " << source << " is not a promotion: " << error.what() << "\n";
        return std::nullopt;
    }
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Builds the built-in default cross-promotion (cp_def.bin, cp_def_img.bin)."};
    std::filesystem::path input;
    std::filesystem::path output;
    int columns = 4;
    int rows = 3;
    app.add_option("input", input, "the promotion as JSON")->required();
    app.add_option("output", output, "the folder to write both files into")->required();
    app.add_option("--columns", columns, "columns of the sprite sheet")->check(CLI::Range(1, 64));
    app.add_option("--rows", rows, "rows of the sprite sheet")->check(CLI::Range(1, 64));
    CLI11_PARSE(app, argc, argv);

    const auto text = ReadText(input);
    if (!text) {
        std::cerr << "cross-promo-tool: cannot read " << input.string() << "\n";
        return kFailed;
    }
    const auto response = Accept(*text, input.string());
    if (!response) {
        return kRefused;
    }
    const int cell = *Kavora::CrossPromoData::ParseCellSize(response->resolution);
    if (cell > Kavora::CrossPromo::kMaximumPictureSide / std::max(columns, rows)) {
        std::cerr << "cross-promo-tool: a sheet of " << columns << " x " << rows << " cells of " << cell
                  << " pixels is larger than the game loads (" << Kavora::CrossPromo::kMaximumPictureSide
                  << " pixels a side)\n";
        return kRefused;
    }

    const std::string description = Kavora::JsonText::Dump(response->ToJson());
    const std::vector<std::uint8_t> picture = DrawSheet(cell, columns, rows);
    // The game reads both files with its own readers: check that they read back.
    const auto decoded = Engine::Texture::Decode(picture, nullptr, Kavora::CrossPromo::kMaximumPictureSide);
    if (Kavora::CrossPromoResponse::FromJsonText(description) != *response || decoded == nullptr ||
        decoded->Width() != cell * columns || decoded->Height() != cell * rows ||
        picture.size() > Kavora::CrossPromo::kMaximumPictureBytes) {
        std::cerr << "cross-promo-tool: the files built do not read back as they should\n";
        return kFailed;
    }
    const std::filesystem::path dataFile = output / std::string(Kavora::CrossPromo::DEFAULT_DATA_PATH);
    const std::filesystem::path imageFile = output / std::string(Kavora::CrossPromo::DEFAULT_IMAGE_PATH);
    if (!WriteWhole(dataFile, {description.begin(), description.end()}) || !WriteWhole(imageFile, picture)) {
        std::cerr << "cross-promo-tool: cannot write into " << output.string() << "\n";
        return kFailed;
    }
    std::cout << "cross-promo-tool: " << response->name << ", " << columns << " x " << rows << " frames of "
              << cell << " pixels, " << picture.size() << " bytes of picture\n";
    return 0;
}

/*
 * Rasterises signed distance shapes into a float RGBA buffer and saves it as a PNG. Filling turns
 * the distance at a pixel centre into coverage, and filling and scaled drawing both end in the
 * same blend, so later calls paint over earlier ones. Saving first spreads colour into transparent
 * pixels on a copy, then rounds to bytes, which leaves the canvas itself unchanged.
 */
#include "Canvas.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>

namespace ArtKit {

// Takes 0xRRGGBB and ignores higher bits: 0xF2B73A gives 242/255, 183/255 and 58/255, about 0.95,
// 0.72 and 0.23.
Color Hex(unsigned rgb, float alpha) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

Color Shade(Color color, float factor) {
    return {color.r * factor, color.g * factor, color.b * factor, color.a};
}

Color Tint(Color color, float amount) {
    // White gets the colour's own alpha, so mixing leaves the alpha as it was.
    return Mix(color, {1, 1, 1, color.a}, amount);
}

Color WithAlpha(Color color, float alpha) {
    return {color.r, color.g, color.b, alpha};
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Pixels start as transparent black, the defaults of Color.
Canvas::Canvas(int width, int height) : width(width), height(height), pixels(std::size_t(width) * height) {}

void Canvas::Blend(int index, Color color, float coverage) {
    const float sourceAlpha = color.a * coverage;
    // Leaving here also avoids dividing by zero below, when the target is fully transparent too.
    if (sourceAlpha <= 0) {
        return;
    }
    Color& target = pixels[index];
    // The "over" rule for straight alpha. Half-covered red on opaque white keeps 0.5 of the white,
    // and the alpha stays 1; on an empty pixel nothing is kept, so the colour goes in undarkened
    // with alpha 0.5.
    const float keep = target.a * (1 - sourceAlpha);
    const float alpha = sourceAlpha + keep;
    target.r = (color.r * sourceAlpha + target.r * keep) / alpha;
    target.g = (color.g * sourceAlpha + target.g * keep) / alpha;
    target.b = (color.b * sourceAlpha + target.b * keep) / alpha;
    target.a = alpha;
}

void Canvas::Fill(const Sdf& shape, Color color) {
    Fill(shape, [color](Vec) { return color; });
}

void Canvas::Fill(const Sdf& shape, const Shader& shader) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Vec point{x + 0.5f, y + 0.5f};
            // An edge running through the pixel centre covers half of it; coverage is full from
            // 0.5 pixels inside and gone from 0.5 outside.
            const float coverage = std::clamp(0.5f - shape(point), 0.0f, 1.0f);
            if (coverage > 0) {
                Blend(Index(x, y), shader(point), coverage);
            }
        }
    }
}

void Canvas::Outlined(const Sdf& shape, Color color, float width) {
    Outlined(shape, color, width, Shade(color, 0.72f));
}

void Canvas::Outlined(const Sdf& shape, Color color, float width, Color outline) {
    // Subtracting `width` grows the shape. The grown shape goes first and the real one covers its
    // middle, so a translucent colour lets the outline show through.
    Fill([&shape, width](Vec p) { return shape(p) - width; }, outline);
    Fill(shape, color);
}

void Canvas::Draw(const Canvas& source, Vec at, float scale) {
    // Rounded up to keep a partly covered last column: 10 pixels at 0.25 give 3, not 2.
    const int w = int(std::ceil(source.width * scale));
    const int h = int(std::ceil(source.height * scale));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int tx = int(at.x) + x;
            const int ty = int(at.y) + y;
            if (tx < 0 || ty < 0 || tx >= width || ty >= height) {
                continue;
            }
            // Maps the target pixel's centre back to source pixels. At scale 0.5, x = 0 gives 0.5,
            // an even mix of source columns 0 and 1; the clamp stops reads past the border.
            const float sx = std::clamp((x + 0.5f) / scale - 0.5f, 0.0f, source.width - 1.0f);
            const float sy = std::clamp((y + 0.5f) / scale - 0.5f, 0.0f, source.height - 1.0f);
            const int x0 = int(sx);
            const int y0 = int(sy);
            const int x1 = std::min(x0 + 1, source.width - 1);
            const int y1 = std::min(y0 + 1, source.height - 1);
            const float fx = sx - x0;
            const float fy = sy - y0;
            const Color top = Mix(source.At(x0, y0), source.At(x1, y0), fx);
            const Color bottom = Mix(source.At(x0, y1), source.At(x1, y1), fx);
            Blend(Index(tx, ty), Mix(top, bottom, fy), 1.0f);
        }
    }
}

std::vector<unsigned char> Canvas::Bytes() const {
    std::vector<Color> bled = pixels;
    // A few passes of spreading colour into fully transparent neighbours.
    for (int pass = 0; pass < 3; ++pass) {
        // Reads come from the previous pass and writes go to a copy, so colour moves exactly one
        // pixel per pass whatever the scan order.
        std::vector<Color> next = bled;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (pixels[Index(x, y)].a > 0) {
                    continue;
                }
                Color sum{};
                float weight = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx;
                        const int ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= width || ny >= height) {
                            continue;
                        }
                        const Color& n = bled[Index(nx, ny)];
                        // Drawn neighbours count by their alpha. Pixels coloured by an earlier
                        // pass have alpha 0 and count 0.01, so real colour dominates; transparent
                        // black counts nothing.
                        const float w = n.a > 0 ? n.a : (n.r + n.g + n.b > 0 ? 0.01f : 0.0f);
                        sum.r += n.r * w;
                        sum.g += n.g * w;
                        sum.b += n.b * w;
                        weight += w;
                    }
                }
                if (weight > 0) {
                    next[Index(x, y)] = {sum.r / weight, sum.g / weight, sum.b / weight, 0};
                }
            }
        }
        bled = std::move(next);
    }
    std::vector<unsigned char> bytes(pixels.size() * 4);
    auto toByte = [](float v) {
        return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    for (std::size_t i = 0; i < bled.size(); ++i) {
        bytes[i * 4 + 0] = toByte(bled[i].r);
        bytes[i * 4 + 1] = toByte(bled[i].g);
        bytes[i * 4 + 2] = toByte(bled[i].b);
        bytes[i * 4 + 3] = toByte(pixels[i].a);
    }
    return bytes;
}

bool Canvas::WritePng(const std::string& path, std::string& error) const {
    // A global of the stb library, so it stays set for later writes too.
    stbi_write_png_compression_level = 9;
    const std::vector<unsigned char> bytes = Bytes();
    if (stbi_write_png(path.c_str(), width, height, 4, bytes.data(), width * 4) == 0) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace ArtKit

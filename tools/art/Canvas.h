#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ArtKit {

struct Vec {
    float x = 0;
    float y = 0;
};

// Straight (not premultiplied) colour, every channel 0 to 1.
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;
};

Color Hex(unsigned rgb, float alpha = 1.0f);
// Darker by `factor` (0.7 keeps 70 % of the light).
Color Shade(Color color, float factor);
// Towards white by `amount` (0 unchanged, 1 white).
Color Tint(Color color, float amount);
Color WithAlpha(Color color, float alpha);
Color Mix(Color a, Color b, float t);

// A shape as a signed distance in pixels: negative inside, positive outside.
using Sdf = std::function<float(Vec)>;
using Shader = std::function<Color(Vec)>;

// An RGBA picture with anti-aliased shape filling; y grows downwards, pixel centres at +0.5.
class Canvas {
public:
    Canvas(int width, int height);

    int Width() const { return width; }
    int Height() const { return height; }
    Color At(int x, int y) const { return pixels[Index(x, y)]; }

    void Fill(const Sdf& shape, Color color);
    void Fill(const Sdf& shape, const Shader& shader);
    // The shape with a soft outline of `width` pixels around it, in a darker shade of its colour.
    void Outlined(const Sdf& shape, Color color, float width);
    void Outlined(const Sdf& shape, Color color, float width, Color outline);
    // Copies `source` scaled by `scale` with its top-left corner at `at` (bilinear).
    void Draw(const Canvas& source, Vec at, float scale);

    // Writes an 8-bit RGBA PNG; transparent pixels take the colour of their neighbours first so
    // that filtered sampling shows no dark fringe.
    bool WritePng(const std::string& path, std::string& error) const;

private:
    int Index(int x, int y) const { return y * width + x; }
    void Blend(int index, Color color, float coverage);
    std::vector<unsigned char> Bytes() const;

    int width;
    int height;
    std::vector<Color> pixels;
};

}  // namespace ArtKit

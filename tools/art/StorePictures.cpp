// The store: the backgrounds it sells beyond the level kit's own, a small framed copy of every
// background for its buttons, and the icons of the store and skip buttons.
//
// Sections:
//   backgrounds  ocean, candy stripes and a starry dusk (pale, so that the levels stay readable)
//   store        the framed copies and the two icons
//   the kit      every picture under its content name

#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "Palette.h"
#include "Pictures.h"
#include "Shapes.h"

namespace ArtKit {
namespace {

using namespace Shapes;
using namespace Palette;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr float kTau = 2 * std::numbers::pi_v<float>;

Sdf Everywhere() {
    return [](Vec) { return -1.0f; };
}

// ---- backgrounds ----

// Everything below a wavy line round `level` (the distance is close enough for the gentle waves).
Sdf Below(float level, float amplitude, float waves, float phase) {
    return [=](Vec p) { return level + amplitude * std::sin(p.x / kWidth * kTau * waves + phase) - p.y; };
}

// A pale sea: light above, bands of waves deepening downwards, bubbles and two starfish.
Canvas Ocean() {
    Canvas c(kWidth, kHeight);
    const Color top = Tint(kSky, 0.3f);
    const Color deep = Tint(kTeal, 0.7f);
    c.Fill(Everywhere(), [=](Vec p) { return Mix(top, deep, p.y / kHeight); });
    for (int band = 0; band < 4; ++band) {
        c.Fill(Below(430.0f + band * 130.0f, 12, 2.0f + band * 0.5f, band * 1.7f),
               WithAlpha(Tint(kTeal, 0.6f - band * 0.05f), 0.45f));
    }
    for (const auto& [x, y, r] : std::array<std::array<float, 3>, 9>{{{70, 640, 14},
                                                                      {96, 590, 8},
                                                                      {420, 700, 18},
                                                                      {452, 640, 10},
                                                                      {250, 820, 12},
                                                                      {300, 560, 7},
                                                                      {480, 880, 9},
                                                                      {150, 900, 16},
                                                                      {360, 480, 9}}}) {
        c.Fill(Ring({x, y}, r, 2.2f), WithAlpha(kWhite, 0.8f));
        c.Fill(Circle({x - r * 0.35f, y - r * 0.35f}, r * 0.22f), WithAlpha(kWhite, 0.8f));
    }
    c.Fill(Offset(Star({110, 930}, 26, 11, 5, 12), 4), Tint(kOrange, 0.45f));
    c.Fill(Offset(Star({410, 940}, 20, 8, 5, -8), 3), Tint(kPink, 0.4f));
    return c;
}

Sdf HeartAt(Vec centre, float size) {
    return Heart(centre, size);
}

// Diagonal candy stripes with small hearts along them.
Canvas Stripes() {
    Canvas c(kWidth, kHeight);
    const Color light = kCream;
    const Color candy = Tint(kPink, 0.78f);
    c.Fill(Everywhere(), [=](Vec p) { return int(std::floor((p.x + p.y) / 70)) % 2 == 0 ? light : candy; });
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < 4; ++column) {
            const Vec at{column * 150.0f + (row % 2) * 75.0f + 40, row * 115.0f + 40};
            c.Fill(HeartAt(at, 26), WithAlpha(kWhite, 0.75f));
        }
    }
    return c;
}

// A repeatable number in [0, 1) for each index, scattered without a visible pattern.
float Scatter(int index) {
    const float x = std::sin(float(index) * 12.9898f) * 43758.5453f;
    return x - std::floor(x);
}

float Length(Vec v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

Sdf Moon(Vec centre, float radius) {
    return Subtract(Circle(centre, radius),
                    Circle({centre.x + radius * 0.45f, centre.y - radius * 0.2f}, radius));
}

// A pale dusk: lilac deepening upwards, a crescent moon and scattered stars.
Canvas Starry() {
    Canvas c(kWidth, kHeight);
    const Color high = Tint(kPurple, 0.68f);
    const Color low = Tint(kPink, 0.82f);
    c.Fill(Everywhere(), [=](Vec p) { return Mix(high, low, p.y / kHeight); });
    c.Fill(Circle({410, 150}, 90), WithAlpha(kWhite, 0.18f));
    c.Fill(Moon({410, 150}, 56), Hex(0xFFF0C2));
    // One star in each cell of a 5 x 7 grid, at a place of its own in the cell.
    for (int i = 0; i < 35; ++i) {
        const float cellX = float(i % 5) * 108;
        const float cellY = float(i / 5) * 137;
        const Vec at{cellX + 20 + Scatter(i) * 68, cellY + 20 + Scatter(i + 100) * 97};
        if (Length(Vec{at.x - 410, at.y - 150}) < 100) {
            continue;  // the moon's glow
        }
        const float size = 7.0f + float(i % 4) * 3.0f;
        c.Fill(Offset(Star(at, size, size * 0.45f, 5, float(i * 17)), 1.5f), Tint(kYellow, 0.35f));
    }
    return c;
}

// ---- store ----

constexpr int kThumbWidth = 180;
constexpr int kThumbHeight = 320;
constexpr float kThumbInset = 5;

// A background at a third of its size in a rounded frame.
Canvas Thumbnail(const Canvas& source) {
    Canvas c(kThumbWidth, kThumbHeight);
    const Vec middle{kThumbWidth / 2.0f, kThumbHeight / 2.0f};
    const Sdf card = Box(middle, {middle.x - kThumbInset, middle.y - kThumbInset}, 20);
    const float scaleX = float(source.Width()) / (kThumbWidth - 2 * kThumbInset);
    const float scaleY = float(source.Height()) / (kThumbHeight - 2 * kThumbInset);
    // Each pixel is the average of the source's pixels under it.
    c.Fill(card, [&](Vec p) {
        const int x0 = std::clamp(int((p.x - kThumbInset) * scaleX), 0, source.Width() - 1);
        const int y0 = std::clamp(int((p.y - kThumbInset) * scaleY), 0, source.Height() - 1);
        Color sum{};
        int count = 0;
        for (int y = y0; y < std::min(y0 + int(scaleY + 0.5f), source.Height()); ++y) {
            for (int x = x0; x < std::min(x0 + int(scaleX + 0.5f), source.Width()); ++x) {
                const Color at = source.At(x, y);
                sum = {sum.r + at.r, sum.g + at.g, sum.b + at.b, 1};
                ++count;
            }
        }
        return count == 0 ? source.At(x0, y0) : Color{sum.r / count, sum.g / count, sum.b / count, 1};
    });
    c.Fill(Subtract(Offset(card, 3), Offset(card, -1)), Hex(0xE0B68C));
    return c;
}

// A shopping bag with a heart on it.
Canvas StoreIcon() {
    Canvas c(128, 128);
    const Sdf handle = Intersect(Ring({64, 46}, 22, 5), HalfPlane({64, 50}, {0, 1}));
    c.Outlined(handle, kBrown, kLine);
    c.Outlined(Box({64, 80}, {42, 34}, 12), kPink, kLine);
    c.Fill(Heart({64, 82}, 34), kWhite);
    return c;
}

// Fast forward: two arrows and a bar.
Canvas SkipIcon() {
    Canvas c(128, 128);
    const Sdf arrows =
        Union({Offset(Polygon({{20, 38}, {58, 64}, {20, 90}}), 6),
               Offset(Polygon({{58, 38}, {96, 64}, {58, 90}}), 6), Box({106, 64}, {6, 28}, 4)});
    c.Outlined(arrows, kYellow, kLine, Hex(0xD08A1C));
    return c;
}

}  // namespace

// ---- the kit ----

void MakeStorePictures(Kit& kit) {
    kit.Picture("backgrounds/ocean", Ocean(), true);
    kit.Picture("backgrounds/stripes", Stripes(), true);
    kit.Picture("backgrounds/starry", Starry(), true);
    for (const std::string name : {"dots", "meadow", "ocean", "sunburst", "stripes", "starry"}) {
        if (const Canvas* background = kit.Find("backgrounds/" + name)) {
            kit.Picture("store/" + name, Thumbnail(*background));
        }
    }
    kit.Picture("ui/icon_store", StoreIcon());
    kit.Picture("ui/icon_skip", SkipIcon());
}

}  // namespace ArtKit

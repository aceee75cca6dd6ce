// The splash screen's logo and the publisher's sub-logo, on transparent backgrounds.
#include <algorithm>
#include <array>
#include <cmath>

#include "Palette.h"
#include "Pictures.h"
#include "Shapes.h"

namespace ArtKit {
namespace {

using namespace Shapes;
using namespace Palette;

// Letters of one line: turned a little, alternately, and bobbing, so the words seem to march.
std::vector<Glyph> ParadeLine(const TextShape& font, std::string_view text, float height, float baseline,
                              float canvasWidth, float padding, int phase) {
    const float width = font.Width(text, height);
    // The measured width centres the line. `padding` sets how far around each letter distances are
    // resolved, so it must exceed any outline later grown from it.
    std::vector<Glyph> glyphs = font.Glyphs(text, height, {(canvasWidth - width) / 2, baseline}, padding);
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        // Even steps lean left and sit 5 pixels higher, odd ones lean right and sit lower. `phase`
        // lets a second line start with the opposite lean.
        const int step = int(i) + phase;
        const float turn = step % 2 == 0 ? -5.0f : 5.0f;
        const float bob = step % 2 == 0 ? -5.0f : 5.0f;
        Glyph& glyph = glyphs[i];
        glyph.shape = Move(Rotate(glyph.shape, glyph.centre, turn), {0, bob});
        // Keeps the centre in step with the moved shape, as Logo places its shading by it.
        glyph.centre.y += bob;
    }
    return glyphs;
}

Canvas Logo(const TextShape& font) {
    constexpr float kWidth = 640;
    Canvas c(int(kWidth), 320);
    // Leaves room for the widest outline, 17 pixels.
    constexpr float kPadding = 22;
    std::vector<Glyph> glyphs = ParadeLine(font, "Puzzle", 132, 142, kWidth, kPadding, 0);
    for (Glyph& glyph : ParadeLine(font, "Parade", 132, 286, kWidth, kPadding, 1)) {
        glyphs.push_back(std::move(glyph));
    }
    std::vector<Sdf> shapes;
    for (const Glyph& glyph : glyphs) {
        shapes.push_back(glyph.shape);
    }
    const Sdf all = Union(shapes);
    // Painted from back to front: a shadow 6 pixels lower, ink grown by 17, then white grown by
    // 11, which leaves a 6-pixel ink rim. All of it precedes the letters, so no outline covers a
    // neighbour.
    c.Fill(Move(Offset(all, 17), {0, 6}), WithAlpha(kInk, 0.25f));
    c.Fill(Offset(all, 17), kInk);
    c.Fill(Offset(all, 11), kWhite);
    const std::array<Color, 6> colours{kRed, kOrange, kYellow, kGreen, kBlue, kPurple};
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        // The index runs on across both words, so the seventh letter starts again at red.
        const Color colour = colours[i % colours.size()];
        const Glyph& glyph = glyphs[i];
        c.Fill(Offset(glyph.shape, 1), Shade(colour, 0.8f));
        // The half-plane keeps what lies above its line. The body stops 12 pixels below the
        // centre, leaving the shaded fill visible at the foot; the highlight stops 14 above it.
        c.Fill(Intersect(Offset(glyph.shape, -3), HalfPlane({0, glyph.centre.y + 12}, {0, 1})), colour);
        c.Fill(Intersect(Offset(glyph.shape, -9), HalfPlane({0, glyph.centre.y - 14}, {0, 1})),
               WithAlpha(kWhite, 0.3f));
    }
    for (const auto& [x, y, size, colour] : std::array<std::tuple<float, float, float, Color>, 4>{
             {{32, 40, 24, kYellow}, {610, 66, 18, kPink}, {44, 236, 16, kTeal}, {606, 270, 24, kYellow}}}) {
        // Four points with a narrow waist make a sparkle, and growing it by 2 rounds the tips.
        const Sdf sparkle = Offset(Star({x, y}, size, size * 0.24f, 4), 2);
        c.Fill(Offset(sparkle, 4), kWhite);
        c.Fill(sparkle, colour);
    }
    return c;
}

Canvas SubLogo(const TextShape& font) {
    constexpr std::string_view kText = "a Quorvel game";
    const float height = 52;
    // The extra 40 pixels hold the heart to the left of the text.
    const float width = font.Width(kText, height) + 40;
    // Adds at least 12 pixels on each side and rounds up to a multiple of 8: a width of 401 gives
    // 432.
    const float canvasWidth = std::ceil((width + 24) / 8) * 8;
    Canvas c(int(canvasWidth), 80);
    const float left = (canvasWidth - width) / 2;
    std::vector<Sdf> shapes;
    for (Glyph& glyph : font.Glyphs(kText, height, {left + 40, 56}, 10)) {
        shapes.push_back(std::move(glyph.shape));
    }
    const Sdf text = Union(shapes);
    const Sdf heart = Heart({left + 14, 40}, 30);
    c.Fill(Offset(Union({text, heart}), 5), kWhite);
    c.Fill(text, kInk);
    c.Fill(heart, kRed);
    return c;
}

}  // namespace

void MakeSplashPictures(Kit& kit, const TextShape& font) {
    kit.Picture("splash/logo", Logo(font));
    kit.Picture("splash/publisher", SubLogo(font));
}

}  // namespace ArtKit

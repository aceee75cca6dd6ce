// Panels, buttons, icons, bars and other pieces of the screens.
#include <cmath>
#include <numbers>

#include "Palette.h"
#include "Pictures.h"
#include "Shapes.h"

namespace ArtKit {
namespace {

using namespace Shapes;
using namespace Palette;

const Color kTan = Hex(0xE0B68C);
const Color kGear = Hex(0x8A9BB3);

Canvas Panel() {
    Canvas c(256, 256);
    // The sizes passed to Box are half extents, so 120 about 128 spans 8 to 248 and leaves room
    // for the outline inside the 256-pixel canvas.
    c.Outlined(Box({128, 128}, {120, 120}, 40), kCream, 6, kTan);
    c.Fill(Box({128, 128}, {104, 104}, 28), WithAlpha(kWhite, 0.55f));
    return c;
}

// A pill button with a darker lip below; blank so that the game draws its text on it.
Canvas Button(Color color) {
    Canvas c(256, 96);
    // The lip is the body moved 8 pixels down, so once the body covers it just a band of that
    // height shows at the bottom.
    const Sdf body = Box({128, 44}, {122, 38}, 36);
    const Sdf lip = Box({128, 52}, {122, 38}, 36);
    // The rim goes first and the body last, since each fill hides the middle of the one before.
    // Grown by 3, the union spans 3 to 93 of the 96 rows; a deeper lip needs a taller canvas.
    c.Fill(Offset(Union({body, lip}), 3), Shade(color, 0.62f));
    c.Fill(lip, Shade(color, 0.8f));
    c.Fill(body, color);
    c.Fill(Box({128, 24}, {100, 9}, 9), WithAlpha(kWhite, 0.3f));
    return c;
}

Canvas RoundButton(Color color) {
    Canvas c(128, 128);
    const Sdf body = Circle({64, 60}, 54);
    const Sdf lip = Circle({64, 66}, 54);
    c.Fill(Offset(Union({body, lip}), 3), Shade(color, 0.62f));
    c.Fill(lip, Shade(color, 0.8f));
    c.Fill(body, color);
    c.Fill(Ellipse({64, 32}, 30, 10), WithAlpha(kWhite, 0.35f));
    return c;
}

// Every measure is a fraction of the radius, so one drawing serves both the icon and the small
// particle.
void CoinOn(Canvas& c, Vec centre, float radius) {
    // A radius of 54 gives exactly kLine, while the particle's 21 gives about 0.39 of it, which
    // keeps the outline in proportion.
    const float line = radius / 54 * kLine;
    c.Outlined(Circle(centre, radius), kYellow, line, Hex(0xC98A1E));
    c.Fill(Circle(centre, radius * 0.72f), Hex(0xF4B42E));
    c.Fill(Offset(Star(centre, radius * 0.42f, radius * 0.2f, 5), radius * 0.06f), Hex(0xFFE27A));
    // The half plane cuts the thin ring along a slanted line above the centre, leaving an arc as
    // the shine instead of a full circle.
    c.Fill(Intersect(Ring(centre, radius * 0.86f, radius * 0.05f),
                     HalfPlane({centre.x, centre.y - radius * 0.2f}, {0.4f, 1})),
           WithAlpha(kWhite, 0.6f));
}

Canvas Coin() {
    Canvas c(128, 128);
    CoinOn(c, {64, 64}, 54);
    return c;
}

Canvas Gear() {
    Canvas c(128, 128);
    // The disc reaches up to y 26 and the unturned tooth spans 8 to 36, so they overlap by 10
    // pixels and join without a gap. Each tooth is that same box turned about the disc's centre in
    // steps of 45 degrees.
    std::vector<Sdf> parts{Circle({64, 64}, 38)};
    for (int i = 0; i < 8; ++i) {
        parts.push_back(Rotate(Box({64, 22}, {10, 14}, 5), {64, 64}, i * 45.0f));
    }
    // Cutting the hole from the shape, not painting over it, leaves it transparent and lets the
    // outline follow its edge.
    const Sdf gear = Subtract(Union(parts), Circle({64, 64}, 15));
    c.Outlined(gear, kGear, kLine);
    c.Fill(Ring({64, 64}, 26, 3), WithAlpha(kWhite, 0.3f));
    return c;
}

Sdf Slash() {
    return Capsule({26, 26}, {102, 102}, 7);
}

// Must be drawn after the icon it crosses out. The white slash is 5 pixels wider on each side than
// the red one, more than the 3-pixel outline, so a pale edge parts the mark from the icon.
void OffMark(Canvas& c) {
    c.Fill(Offset(Slash(), 5), kWhite);
    c.Outlined(Slash(), kRed, 3);
}

Canvas Music(bool on) {
    Canvas c(128, 128);
    // Each ellipse turns about its own centre, so the heads tilt without moving away from their
    // stems.
    const Sdf heads = Union(
        {Rotate(Ellipse({42, 94}, 17, 12), {42, 94}, -20), Rotate(Ellipse({90, 84}, 17, 12), {90, 84}, -20)});
    // The beam runs from x 51 to 109, the outer edges of the two stems (56 - 5 and 104 + 5), and
    // is high enough to cover their rounded tops.
    const Sdf stems = Union({Capsule({56, 90}, {56, 32}, 5), Capsule({104, 80}, {104, 22}, 5),
                             Polygon({{51, 26}, {109, 14}, {109, 30}, {51, 42}})});
    const Color color = on ? kPurple : Tint(kGrey, 0.1f);
    c.Outlined(Union({heads, stems}), color, kLine);
    if (!on) {
        OffMark(c);
    }
    return c;
}

Canvas Sound(bool on) {
    Canvas c(128, 128);
    const Sdf speaker =
        Union({Box({34, 64}, {14, 16}, 4), Offset(Polygon({{44, 50}, {72, 28}, {72, 100}, {44, 78}}), 3)});
    const Color color = on ? kBlue : Tint(kGrey, 0.1f);
    c.Outlined(speaker, color, kLine);
    if (on) {
        // The wedge has its tip at the rings' centre and opens about 43 degrees to either side,
        // turning full rings into arcs. Its far edge at x 126 lies beyond the outer ring, so it
        // trims them by angle alone.
        const Sdf wedge = Polygon({{62, 64}, {126, 4}, {126, 124}});
        const Sdf waves = Union({Ring({62, 64}, 23, 4.5f), Ring({62, 64}, 41, 4.5f)});
        c.Outlined(Intersect(waves, wedge), color, kLine - 1);
    } else {
        OffMark(c);
    }
    return c;
}

// The half size is measured along each axis, so an arm's end lies about 1.41 times as far from the
// centre: 20 gives some 28 pixels, plus the radius.
Sdf Cross(Vec centre, float half, float radius) {
    return Union({Capsule({centre.x - half, centre.y - half}, {centre.x + half, centre.y + half}, radius),
                  Capsule({centre.x - half, centre.y + half}, {centre.x + half, centre.y - half}, radius)});
}

Canvas Close() {
    Canvas c(128, 128);
    c.Outlined(Circle({64, 64}, 54), kRed, kLine);
    c.Fill(Cross({64, 64}, 20, 8), kWhite);
    return c;
}

Canvas Check() {
    Canvas c(128, 128);
    // Both strokes share the point {54, 90}, which gives a round corner, and their union gets one
    // outline with no line across the joint.
    c.Outlined(Union({Capsule({30, 66}, {54, 90}, 11), Capsule({54, 90}, {98, 38}, 11)}), kGreen, kLine);
    return c;
}

Canvas CrossMark() {
    Canvas c(128, 128);
    c.Outlined(Cross({64, 64}, 30, 11), kRed, kLine);
    return c;
}

Canvas StarIcon() {
    Canvas c(128, 128);
    // With a point straight up, the star reaches 48 above its centre but only about 39 below, so a
    // centre at y 68 puts its extent, 20 to 107, around the canvas middle.
    const Sdf star = Offset(Star({64, 68}, 48, 22, 5), 5);
    c.Outlined(star, kYellow, kLine, Hex(0xD08A1C));
    c.Fill(Offset(Star({56, 56}, 12, 5, 5, -10), 2), WithAlpha(kWhite, 0.5f));
    return c;
}

Canvas Play() {
    Canvas c(128, 128);
    // The corners average to x 62, so the triangle looks centred although its box lies to the
    // right.
    c.Outlined(Offset(Polygon({{46, 34}, {94, 64}, {46, 94}}), 10), kGreen, kLine);
    return c;
}

Canvas Video() {
    Canvas c(128, 128);
    // The lens tip at x 92 falls 2 pixels short of the body's edge at 90; growing the lens by 3
    // closes that gap, so the offset joins the parts as well as rounding the corners.
    const Sdf camera =
        Union({Box({54, 64}, {36, 28}, 12), Offset(Polygon({{92, 64}, {114, 46}, {114, 82}}), 3)});
    c.Outlined(camera, kPurple, kLine);
    c.Fill(Offset(Polygon({{46, 50}, {68, 64}, {46, 78}}), 3), kWhite);
    return c;
}

Canvas ProgressBar(bool fill) {
    Canvas c(256, 40);
    // Both pictures use this same shape, so the fill lies exactly over the back. A corner radius
    // equal to the half height makes the ends fully round.
    const Sdf bar = Box({128, 20}, {124, 16}, 16);
    if (fill) {
        // An outline this thin is far below a pixel, so the fill shows practically no border of
        // its own.
        c.Outlined(bar, kGreen, 0.01f);
        c.Fill(Box({128, 13}, {112, 4}, 4), WithAlpha(kWhite, 0.4f));
    } else {
        c.Outlined(bar, Hex(0xEADCCB), 3, kTan);
        c.Fill(Box({128, 23}, {116, 9}, 9), Hex(0xDFCDB8));
    }
    return c;
}

Canvas SpeechBubble() {
    Canvas c(256, 192);
    // The tail starts at y 140, inside the body that ends at 156, so the union has no seam and the
    // outline runs round both as one.
    const Sdf bubble =
        Union({Box({128, 82}, {120, 74}, 42), Offset(Polygon({{64, 140}, {108, 140}, {52, 180}}), 4)});
    c.Outlined(bubble, kWhite, 5, kTan);
    return c;
}

Sdf Sparkle(Vec centre, float size) {
    return Offset(Star(centre, size, size * 0.22f, 4), size * 0.06f);
}

Canvas ComingSoon() {
    Canvas c(256, 256);
    c.Fill(Circle({128, 128}, 116), kPeach);
    const Color glass = Hex(0xCFE8F7);
    // The bulbs meet at y 128 along a short edge, and growing each by 8 widens this into a neck
    // that the falling sand can pass through.
    const Sdf bulbs = Union({Offset(Polygon({{84, 62}, {172, 62}, {132, 128}, {124, 128}}), 8),
                             Offset(Polygon({{124, 128}, {132, 128}, {172, 194}, {84, 194}}), 8)});
    c.Outlined(bulbs, glass, 4, Hex(0x8FB8D6));
    c.Fill(Offset(Polygon({{104, 82}, {152, 82}, {130, 112}, {126, 112}}), 4), kYellow);
    c.Fill(Offset(Polygon({{128, 150}, {160, 186}, {96, 186}}), 4), kYellow);
    // The stream starts at the tip of the upper sand and ends inside the lower heap, linking the
    // two.
    c.Fill(Capsule({128, 118}, {128, 170}, 2), kYellow);
    // The end bars come after the glass because they cover its flat top and bottom edges.
    c.Outlined(Box({128, 52}, {64, 10}, 8), kBrown, 4);
    c.Outlined(Box({128, 204}, {64, 10}, 8), kBrown, 4);
    c.Fill(Sparkle({46, 72}, 18), kYellow);
    c.Fill(Sparkle({212, 96}, 14), kPink);
    c.Fill(Sparkle({206, 196}, 18), kTeal);
    return c;
}

Canvas SparkleParticle() {
    Canvas c(64, 64);
    c.Fill(Circle({32, 32}, 14), WithAlpha(Hex(0xFFF1B8), 0.45f));
    c.Fill(Sparkle({32, 32}, 28), Hex(0xFFD54A));
    c.Fill(Sparkle({32, 32}, 16), kWhite);
    return c;
}

// Confetti of the win burst: white with a soft grey outline, so the game tints each piece (the
// outline then reads as a darker shade of the piece's colour).
Canvas ConfettiParticle(bool star) {
    Canvas c(64, 64);
    // The star reaches 22 + 2 pixels and the sparkle 24 plus about 1.4, so the two kinds look
    // alike in size and leave room for the outline.
    const Sdf piece = star ? Offset(Star({32, 33}, 22, 10, 5), 2) : Sparkle({32, 32}, 24);
    c.Outlined(piece, kWhite, 4, Hex(0xC9CBD6));
    return c;
}

Canvas CoinParticle() {
    Canvas c(48, 48);
    CoinOn(c, {24, 24}, 21);
    return c;
}

}  // namespace

// Paired states come from one function with a flag, so their canvases and shapes match and the
// game can swap or stack them without shifting anything.
void MakeUiPictures(Kit& kit) {
    kit.Picture("ui/panel", Panel());
    kit.Picture("ui/button_green", Button(kGreen));
    kit.Picture("ui/button_blue", Button(kBlue));
    kit.Picture("ui/button_orange", Button(kOrange));
    kit.Picture("ui/button_pink", Button(kPink));
    kit.Picture("ui/button_round", RoundButton(kCream));
    kit.Picture("ui/button_round_blue", RoundButton(kBlue));
    kit.Picture("ui/icon_coin", Coin());
    kit.Picture("ui/icon_settings", Gear());
    kit.Picture("ui/icon_music_on", Music(true));
    kit.Picture("ui/icon_music_off", Music(false));
    kit.Picture("ui/icon_sound_on", Sound(true));
    kit.Picture("ui/icon_sound_off", Sound(false));
    kit.Picture("ui/icon_close", Close());
    kit.Picture("ui/icon_check", Check());
    kit.Picture("ui/icon_cross", CrossMark());
    kit.Picture("ui/icon_star", StarIcon());
    kit.Picture("ui/icon_play", Play());
    kit.Picture("ui/icon_video", Video());
    kit.Picture("ui/progress_back", ProgressBar(false));
    kit.Picture("ui/progress_fill", ProgressBar(true));
    kit.Picture("ui/speech_bubble", SpeechBubble());
    kit.Picture("ui/coming_soon", ComingSoon());
    kit.Picture("ui/particle_sparkle", SparkleParticle());
    kit.Picture("ui/particle_coin", CoinParticle());
    kit.Picture("ui/particle_confetti_star", ConfettiParticle(true));
    kit.Picture("ui/particle_confetti_sparkle", ConfettiParticle(false));
}

}  // namespace ArtKit

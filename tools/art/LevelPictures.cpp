// Puzzle props (targets, containers, locks and tools), simple shapes in four colours and the
// level backgrounds.
//
// Sections:
//   props        basket, ball, glass and its water, scratch cover, key, lock, door, cake, candle,
//                balloon, pencil
//   opened props the lock with its shackle up and the doorway behind the door, for the level's win
//   shapes       circle, square, triangle and heart in red, yellow, green and blue
//   backgrounds  meadow, dots, sunburst and a seamless confetti tile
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

// ---- props ----

const Color kWood = Hex(0x9A6440);
// Material colours that the shared palette lacks. The unnamed namespace keeps them to this file,
// so the physics pictures can give the same names other values.
const Color kWicker = Hex(0xD9A15F);
const Color kMetal = Hex(0xF2B73A);
const Color kWater = Hex(0x6EC3EE);
const Color kGlass = Hex(0xD7EEFA);

// Painted from back to front: handle, body, weave, then the rim, which hides the joint between
// handle and body.
Canvas Basket() {
    Canvas c(256, 192);
    c.Outlined(Intersect(Ring({128, 96}, 76, 7), HalfPlane({0, 92}, {0, 1})), kWicker, kLine,
               Shade(kWicker, 0.7f));
    const Sdf body = Offset(Polygon({{30, 92}, {226, 92}, {200, 176}, {56, 176}}), 6);
    c.Outlined(body, kWicker, kLine, Shade(kWicker, 0.7f));
    // Bands at y 116, 138 and 160. They are 220 pixels wide, more than the tapering body, so the
    // intersection cuts them to its sides.
    for (int row = 0; row < 3; ++row) {
        c.Fill(Intersect(Box({128, 116.0f + row * 22}, {110, 2}), body),
               WithAlpha(Shade(kWicker, 0.75f), 0.8f));
    }
    // Seven upright canes at x 62 to 194. Each foot moves away from the middle by 12 % of its
    // distance: 62 ends near 54, while the cane at 128 stays vertical.
    for (int i = 0; i < 7; ++i) {
        const float x = 62 + i * 22.0f;
        c.Fill(Intersect(Capsule({x, 98}, {x + (x - 128) * 0.12f, 176}, 2), body),
               WithAlpha(Shade(kWicker, 0.8f), 0.6f));
    }
    c.Outlined(Box({128, 92}, {104, 10}, 10), Tint(kWicker, 0.1f), kLine, Shade(kWicker, 0.7f));
    return c;
}

Canvas Ball() {
    Canvas c(128, 128);
    const Vec centre{64, 64};
    const std::array<Color, 3> stripes{kRed, kYellow, kBlue};
    // Shows only as a 4-pixel rim, because the striped disc of radius 54 covers the rest.
    c.Fill(Circle(centre, 58), Hex(0x5E6C86));
    c.Fill(Circle(centre, 54), [&](Vec p) {
        // Adding pi turns the range of atan2 into 0 to 2 pi, which 60-degree steps cut into
        // segments 0 to 5. The remainder folds an angle of exactly 2 pi back to segment 0. Even
        // segments are white; 1, 3 and 5 halve to 0, 1 and 2, so they take red, yellow and blue.
        const float angle = std::atan2(p.y - centre.y, p.x - centre.x) + std::numbers::pi_v<float>;
        const int segment = int(angle / (std::numbers::pi_v<float> / 3)) % 6;
        return segment % 2 == 0 ? kWhite : stripes[(segment / 2) % 3];
    });
    c.Fill(Circle(centre, 10), kWhite);
    c.Fill(Rotate(Ellipse({44, 40}, 14, 8), {44, 40}, -40), WithAlpha(kWhite, 0.5f));
    return c;
}

// Inside of the glass: the fill picture is exactly this, so a fill amount shows the level.
Sdf GlassInside() {
    return Offset(Polygon({{54, 40}, {138, 40}, {128, 228}, {64, 228}}), 6);
}

// Shares its canvas size and GlassInside with GlassFill, so the two pictures line up when laid
// over each other at the same place.
Canvas Glass() {
    Canvas c(192, 256);
    const Sdf inside = GlassInside();
    c.Fill(inside, WithAlpha(kGlass, 0.35f));
    // The wall lies wholly outside the inner shape, 8 pixels thick. The two blue lines come after
    // it and mark its outer and inner edge.
    c.Fill(Subtract(Offset(inside, 8), inside), WithAlpha(kGlass, 0.9f));
    c.Fill(Subtract(Offset(inside, 10), Offset(inside, 7)), Hex(0x8FB8D6));
    c.Fill(Subtract(Offset(inside, 1), inside), Hex(0x8FB8D6));
    c.Fill(Capsule({66, 60}, {74, 200}, 4), WithAlpha(kWhite, 0.7f));
    return c;
}

Canvas GlassFill() {
    Canvas c(192, 256);
    c.Fill(GlassInside(), kWater);
    // The same highlight as in Glass, only fainter; move both together.
    c.Fill(Capsule({66, 60}, {74, 200}, 4), WithAlpha(kWhite, 0.45f));
    for (const Vec bubble : {Vec{110, 190}, Vec{96, 140}, Vec{118, 96}}) {
        c.Fill(Ring(bubble, 5, 1.5f), WithAlpha(kWhite, 0.7f));
    }
    return c;
}

Canvas ScratchCover() {
    Canvas c(256, 256);
    const Sdf card = Box({128, 128}, {124, 124}, 24);
    c.Fill(Offset(card, 0), [](Vec p) {
        // Diagonal stripes, 18 wide measured along x + y: at (20, 20) the sum 40 gives 2, an even
        // and therefore lighter band.
        const bool band = int((p.x + p.y) / 18) % 2 == 0;
        return band ? Hex(0xB9C0C9) : Hex(0xAEB5BF);
    });
    c.Fill(Subtract(card, Offset(card, -4)), Hex(0x8E96A2));
    // Sparkles on a jittered 4 x 4 grid, so they spread evenly without lining up.
    for (int i = 0; i < 16; ++i) {
        // The products stand in for random numbers, so each run draws the same card. The shift is
        // -11 to 11 across and -14 to 14 down. For i = 5 the cell starts at (97, 97), the shifts
        // are 1 - 11 and 4 - 14, and the star lands on (87, 87).
        const float x = 36 + (i % 4) * 61.0f + float((i * 37) % 23) - 11;
        const float y = 36 + (i / 4) * 61.0f + float((i * 53) % 29) - 14;
        const float size = 6 + float(i % 3) * 3;
        c.Fill(Offset(Star({x, y}, size, size * 0.25f, 4), 1), WithAlpha(kWhite, 0.7f));
    }
    return c;
}

Canvas Key() {
    Canvas c(128, 128);
    // Built lying flat and turned as one shape, so ring, shaft and teeth stay joined and share a
    // single outline.
    const Sdf key = Union({Subtract(Circle({36, 64}, 24), Circle({32, 64}, 9)), Box({78, 64}, {36, 7}, 4),
                           Box({96, 78}, {5, 10}, 2), Box({110, 76}, {5, 8}, 2)});
    c.Outlined(Rotate(key, {64, 64}, -30), kMetal, kLine, Hex(0xC08420));
    return c;
}

// The padlock's golden body with its keyhole, shared by the shut and the open lock.
void LockBody(Canvas& c) {
    c.Outlined(Box({64, 86}, {40, 32}, 10), kMetal, kLine, Hex(0xC08420));
    c.Fill(Union({Circle({64, 80}, 8), Offset(Polygon({{60, 84}, {68, 84}, {70, 102}, {58, 102}}), 1)}),
           kInk);
}

Canvas Lock() {
    Canvas c(128, 128);
    // The arch is the part of the ring above y 60. The legs stand at x 40 and 88, which is the
    // ring's centre 64 plus and minus its radius 24, and must follow if either changes.
    c.Outlined(Intersect(Ring({64, 52}, 24, 7), HalfPlane({0, 60}, {0, 1})), kGrey, kLine);
    c.Outlined(Union({Capsule({40, 52}, {40, 64}, 7), Capsule({88, 52}, {88, 64}, 7)}), kGrey, kLine);
    // Painted last so that it covers the feet of the shackle: they end at y 64, below the body's
    // top at 54.
    LockBody(c);
    return c;
}

Canvas Door() {
    Canvas c(192, 256);
    const Color wood = Hex(0xB9774B);
    c.Outlined(Box({96, 138}, {74, 112}, 10), Hex(0x8A5837), kLine);
    // A box with a circle on top gives the arched leaf. The box runs down to y 252 and the
    // intersection cuts it at 250, where the frame ends. DoorOpen repeats these numbers for its
    // opening, so change them in both places.
    const Sdf leaf = Union({Box({96, 152}, {60, 100}, 6), Circle({96, 82}, 60)});
    c.Outlined(Intersect(leaf, Box({96, 132}, {60, 118})), wood, kLine);
    c.Fill(Box({96, 100}, {40, 28}, 8), Shade(wood, 0.88f));
    c.Fill(Box({96, 186}, {40, 40}, 8), Shade(wood, 0.88f));
    c.Outlined(Circle({140, 148}, 8), kMetal, 3, Hex(0xC08420));
    return c;
}

Canvas Cake() {
    Canvas c(192, 192);
    c.Outlined(Ellipse({96, 172}, 86, 14), kWhite, kLine, Hex(0xC9C2D6));
    const Color sponge = Hex(0xF3C58A);
    c.Outlined(Box({96, 128}, {72, 40}, 14), sponge, kLine, Hex(0xC98F55));
    c.Fill(Box({96, 134}, {72, 4}), kPink);
    // The circles reach down to y 119 and 123 in turn, past the icing band's lower edge at 110,
    // and so form the drips.
    const Sdf icing = Union({Box({96, 98}, {72, 12}, 12), Circle({40, 110}, 9), Circle({68, 114}, 9),
                             Circle({96, 110}, 9), Circle({124, 114}, 9), Circle({152, 110}, 9)});
    c.Outlined(Intersect(icing, Box({96, 104}, {72, 24}, 12)), kPink, kLine);
    for (const Vec sprinkle : {Vec{56, 96}, Vec{84, 92}, Vec{112, 98}, Vec{140, 94}}) {
        c.Fill(Capsule(sprinkle, {sprinkle.x + 6, sprinkle.y - 3}, 2), kWhite);
    }
    c.Fill(Circle({96, 80}, 10), kRed);
    c.Fill(Circle({92, 76}, 3), WithAlpha(kWhite, 0.6f));
    return c;
}

Canvas Candle() {
    Canvas c(64, 128);
    // Glow, outer flame and inner flame are nested, so they go from the largest to the smallest.
    c.Fill(Offset(Ellipse({32, 22}, 9, 14), 4), WithAlpha(kYellow, 0.35f));
    c.Fill(Union({Circle({32, 28}, 8), Offset(Polygon({{32, 8}, {38, 26}, {26, 26}}), 1)}), kOrange);
    c.Fill(Union({Circle({32, 30}, 4), Offset(Polygon({{32, 18}, {35, 29}, {29, 29}}), 1)}), kYellow);
    c.Fill(Capsule({32, 38}, {32, 46}, 1.5f), kInk);
    const Sdf stick = Box({32, 84}, {12, 38}, 4);
    c.Outlined(stick, kSky, 3, Shade(kBlue, 0.9f));
    for (int i = 0; i < 4; ++i) {
        // Stripes at y 58, 76, 94 and 112, each turned about its own centre. Turned by 30 degrees
        // they still reach about 17 pixels to each side, beyond the stick's 12, so the
        // intersection leaves no gap at the edges.
        c.Fill(Intersect(Rotate(Box({32, 58.0f + i * 18}, {20, 3}), {32, 58.0f + i * 18}, -30), stick),
               kBlue);
    }
    return c;
}

Canvas Balloon() {
    Canvas c(128, 192);
    // String and knot come first, so the balloon covers their upper ends.
    c.Fill(Capsule({64, 130}, {58, 186}, 1.5f), kInk);
    c.Outlined(Offset(Polygon({{56, 136}, {72, 136}, {64, 124}}), 2), Shade(kRed, 0.9f), 2);
    c.Outlined(Ellipse({64, 72}, 48, 58), kRed, kLine);
    c.Fill(Rotate(Ellipse({44, 50}, 9, 16), {44, 50}, 25), WithAlpha(kWhite, 0.45f));
    return c;
}

Canvas Pencil() {
    Canvas c(128, 128);
    // The parts are laid out flat with the point to the left and then turned about the same pivot
    // by the same angle. A part given another pivot would come apart from the rest.
    const float turn = -45;
    const Vec pivot{64, 64};
    c.Outlined(Rotate(Box({64, 64}, {38, 12}, 3), pivot, turn), kYellow, kLine, Hex(0xC08420));
    c.Fill(Rotate(Box({64, 64}, {38, 3}), pivot, turn), Hex(0xF2A93A));
    c.Outlined(Rotate(Box({106, 64}, {6, 12}, 2), pivot, turn), kGrey, 3);
    c.Outlined(Rotate(Box({116, 64}, {6, 12}, 5), pivot, turn), kPink, 3);
    c.Outlined(Rotate(Offset(Polygon({{26, 54}, {26, 74}, {6, 64}}), 2), pivot, turn), Hex(0xF3D3A8), 3,
               Hex(0xC09A70));
    c.Fill(Rotate(Polygon({{13, 60}, {13, 68}, {5, 64}}), pivot, turn), kInk);
    return c;
}

// ---- shapes ----

Sdf SimpleShape(int kind) {
    switch (kind) {
        case 0:
            return Circle({64, 64}, 52);
        case 1:
            return Box({64, 64}, {50, 50}, 12);
        case 2:
            return Offset(Polygon({{64, 22}, {112, 104}, {16, 104}}), 8);
        default:
            return Heart({64, 66}, 112);
    }
}

// Makes 4 x 4 = 16 pictures with names such as shapes/heart_red.
void MakeShapes(Kit& kit) {
    const std::array<const char*, 4> kinds{"circle", "square", "triangle", "heart"};
    const std::array<std::pair<const char*, Color>, 4> colours{
        {{"red", kRed}, {"yellow", kYellow}, {"green", kGreen}, {"blue", kBlue}}};
    for (std::size_t kind = 0; kind < kinds.size(); ++kind) {
        for (const auto& [name, colour] : colours) {
            Canvas c(128, 128);
            c.Outlined(SimpleShape(int(kind)), colour, kLine);
            kit.Picture(std::string("shapes/") + kinds[kind] + "_" + name, c);
        }
    }
}

// ---- backgrounds ----

Sdf Cloud(Vec centre, float scale) {
    auto at = [&](float x, float y) { return Vec{centre.x + x * scale, centre.y + y * scale}; };
    return Union({Circle(at(-26, 8), 22 * scale), Circle(at(0, -8), 28 * scale),
                  Circle(at(28, 6), 22 * scale), Box(at(0, 16), {48 * scale, 14 * scale}, 14 * scale)});
}

// Sky, two rolling hills and a few clouds.
Canvas Meadow() {
    Canvas c(540, 960);
    c.Fill([](Vec) { return -1.0f; }, kSky);
    c.Fill(Circle({450, 150}, 110), WithAlpha(kWhite, 0.35f));
    c.Fill(Circle({450, 150}, 70), WithAlpha(Hex(0xFFF0C2), 0.9f));
    for (const auto& [x, y, s] : std::array<std::array<float, 3>, 4>{
             {{110, 120, 1.3f}, {330, 260, 0.9f}, {80, 420, 0.8f}, {430, 520, 1.1f}}}) {
        c.Fill(Cloud({x, y}, s), WithAlpha(kWhite, 0.9f));
    }
    // The hills are the tops of circles centred far below the picture: 1420 - 760 puts the first
    // crest at y 660, 1500 - 760 the second at 740. The nearer, darker one is painted over the
    // other.
    c.Fill(Circle({120, 1420}, 760), Hex(0xCDEBC4));
    c.Fill(Circle({520, 1500}, 760), Hex(0xB9E0AE));
    for (const auto& [x, y] : std::array<std::array<float, 2>, 6>{
             {{60, 820}, {170, 900}, {300, 860}, {420, 920}, {500, 820}, {240, 760}}}) {
        c.Fill(Offset(Star({x, y}, 9, 4, 5), 2), Hex(0xFFF6E0));
        c.Fill(Circle({x, y}, 3), kYellow);
    }
    return c;
}

// Cream with soft polka dots in the palette's pale tones.
Canvas Dots() {
    Canvas c(540, 960);
    c.Fill([](Vec) { return -1.0f; }, kCream);
    const std::array<Color, 4> tones{kPeach, kMint, kSky, kLilac};
    // The grid runs from edge to edge, 0 to 960 down and 0 to 540 across, with odd rows moved half
    // a step. Dots at the border are cut, which only a picture passed as opaque may do.
    for (int row = 0; row < 17; ++row) {
        for (int column = 0; column < 7; ++column) {
            const float x = column * 90.0f + (row % 2) * 45.0f;
            const float y = row * 60.0f;
            c.Fill(Circle({x, y}, 16), tones[(row + column) % 4]);
        }
    }
    return c;
}

// Soft rays turning round a point above the middle.
Canvas Sunburst() {
    Canvas c(540, 960);
    const Vec centre{270, 360};
    c.Fill([](Vec) { return -1.0f; },
           [centre](Vec p) {
               const float angle = std::atan2(p.y - centre.y, p.x - centre.x) + std::numbers::pi_v<float>;
               // Steps of 18 degrees give twenty rays. The count has to be even, or two rays of
               // one colour would meet where the angle starts again; an angle of exactly 2 pi
               // gives 20, even like ray 0.
               const int ray = int(angle / (std::numbers::pi_v<float> / 10));
               return ray % 2 == 0 ? kPeach : Hex(0xFFEAD4);
           });
    c.Fill(Circle(centre, 150), WithAlpha(kCream, 0.8f));
    c.Fill(Circle(centre, 110), kCream);
    return c;
}

// Confetti that tiles seamlessly: every piece near an edge is drawn again on the other side.
Canvas ConfettiTile() {
    constexpr float kTile = 256;
    Canvas c{int(kTile), int(kTile)};
    c.Fill([](Vec) { return -1.0f; }, kLilac);
    const std::array<Color, 5> colours{Tint(kPink, 0.45f), Tint(kYellow, 0.45f), Tint(kTeal, 0.55f),
                                       Tint(kBlue, 0.55f), Tint(kOrange, 0.5f)};
    for (int i = 0; i < 14; ++i) {
        // Fixed scatter, the same in each run: i = 3 gives 291 % 256 = 35 and 208 % 256, so (35,
        // 208).
        const Vec at{float((i * 97) % 256), float((i * 59 + 31) % 256)};
        const Color colour = colours[i % colours.size()];
        // Draws the piece in the tile and in its eight neighbours. The piece at (0, 31) loses its
        // left half at the border, and its copy at (256, 31) supplies that half on the right.
        // These loops stay inside the loop over pieces, so overlapping pieces stack in the same
        // order on both sides of a seam.
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                const Vec p{at.x + dx * kTile, at.y + dy * kTile};
                Sdf piece;
                // Shape goes by i % 3 and colour by i % 5, so no pairing comes twice within 15
                // pieces.
                switch (i % 3) {
                    case 0:
                        piece = Circle(p, 9);
                        break;
                    case 1:
                        piece = Rotate(Box(p, {12, 5}, 4), p, float(i * 37));
                        break;
                    default:
                        piece = Offset(Star(p, 10, 4, 5, float(i * 11)), 2);
                }
                c.Fill(piece, colour);
            }
        }
    }
    return c;
}

// ---- opened props ----

Canvas LockOpen() {
    Canvas c(128, 128);
    // The shackle sprung up: its left leg still in the body, its right leg free above it.
    c.Outlined(Intersect(Ring({64, 40}, 24, 7), HalfPlane({0, 46}, {0, 1})), kGrey, kLine);
    // Compared with Lock the arch sits 12 pixels higher. The left leg still ends at y 64, inside
    // the body, while the right one stops at 48.
    c.Outlined(Union({Capsule({40, 40}, {40, 64}, 7), Capsule({88, 40}, {88, 48}, 7)}), kGrey, kLine);
    LockBody(c);
    return c;
}

// The door's frame with sunlight through the open doorway; the door's own picture is the leaf.
Canvas DoorOpen() {
    Canvas c(192, 256);
    c.Outlined(Box({96, 138}, {74, 112}, 10), Hex(0x8A5837), kLine);
    // Same outline as the leaf in Door, on a canvas of the same size, so the two pictures match.
    const Sdf opening =
        Intersect(Union({Box({96, 152}, {60, 100}, 6), Circle({96, 82}, 60)}), Box({96, 132}, {60, 118}));
    // Below y 196 the doorway shows grass, above it light.
    c.Fill(opening, [](Vec p) { return p.y > 196 ? Hex(0x9ED36A) : Hex(0xFFF1C2); });
    c.Fill(Intersect(Circle({122, 96}, 20), opening), Hex(0xFFD45C));
    // The 3-pixel edge goes on last, lying just outside the opening over the frame.
    c.Fill(Subtract(Offset(opening, 3), opening), Hex(0x6E4429));
    return c;
}

void MakeOpenedProps(Kit& kit) {
    kit.Picture("props/lock_open", LockOpen());
    kit.Picture("props/door_open", DoorOpen());
}

}  // namespace

// ---- the kit ----

void MakeLevelPictures(Kit& kit) {
    // The order of these calls is the order of the written list and of the cells on the contact
    // sheet.
    kit.Picture("props/basket", Basket());
    kit.Picture("props/ball", Ball());
    kit.Picture("props/glass", Glass());
    kit.Picture("props/glass_fill", GlassFill());
    kit.Picture("props/scratch_cover", ScratchCover());
    kit.Picture("props/key", Key());
    kit.Picture("props/lock", Lock());
    kit.Picture("props/door", Door());
    kit.Picture("props/cake", Cake());
    kit.Picture("props/candle", Candle());
    kit.Picture("props/balloon", Balloon());
    kit.Picture("props/pencil", Pencil());
    MakeOpenedProps(kit);
    MakeShapes(kit);
    // Backgrounds fill their canvas to the border, so they are passed as opaque; otherwise the
    // edge check would report them as clipped and fail the run.
    kit.Picture("backgrounds/meadow", Meadow(), true);
    kit.Picture("backgrounds/dots", Dots(), true);
    kit.Picture("backgrounds/sunburst", Sunburst(), true);
    kit.Picture("backgrounds/confetti_tile", ConfettiTile(), true);
}

}  // namespace ArtKit

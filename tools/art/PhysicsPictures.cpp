// Pictures of the physics levels: the sling and what it throws at, the basketball court, the
// popcorn pot and the cannon with what they fill, the contagion's balls and glass, and the runner's
// garden.
//
// Sections:
//   sling        fork, stone, target, aiming dot, brick wall, ground
//   basketball   ball, hoop with its net, the launcher's cup, the catching net, the court
//   cannon       popcorn pot and three popped kernels, bowl, cannon, cannon ball, jar, tray
//   contagion    a ball with a face (white, so that a tint colours it), a glass tube
//   garden       ladybug, flower, puddle, hedge, gate, flag, arrow pad, lawn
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

// Local to this file: kWood here is a lighter brown than the colour of that name among the level
// pictures.
const Color kWood = Hex(0xB07A4F);
const Color kDarkWood = Hex(0x7E5436);
const Color kStone = Hex(0x9CA3AE);
const Color kGlass = Hex(0xD7EEFA);
const Color kLeaf = Hex(0x5DB357);
const Color kBrick = Hex(0xD9704F);

// A half-transparent white ellipse turned about its own centre. It blends with what is already
// there, so call it after the body has been painted.
void Shine(Canvas& c, Vec at, float rx, float ry, float degrees = 20) {
    c.Fill(Rotate(Ellipse(at, rx, ry), at, degrees), WithAlpha(kWhite, 0.45f));
}

// Measures everything in fractions of `size`, so one face fits any body. With centre (32, 33) and
// size 40 the eyes sit at x 19.2 and 44.8, y 28.2. Paint the body first.
void Face(Canvas& c, Vec centre, float size) {
    for (const float side : {-1.0f, 1.0f}) {
        const Vec eye{centre.x + side * size * 0.32f, centre.y - size * 0.12f};
        c.Fill(Ellipse(eye, size * 0.09f, size * 0.12f), kInk);
        // The glint moves to the right in both eyes, without the factor `side`, so the light seems
        // to come from one direction.
        c.Fill(Circle({eye.x + size * 0.03f, eye.y - size * 0.05f}, size * 0.035f), kWhite);
    }
    // The smile is the bottom of a ring, cut off above by the half plane. For size 40 and centre y
    // 33 the ring's centre is at 36.2 and the cut at 38.6.
    c.Fill(Intersect(Ring({centre.x, centre.y + size * 0.08f}, size * 0.2f, size * 0.035f),
                     HalfPlane({0, centre.y + size * 0.14f}, {0, -1})),
           kInk);
}

// ---- sling ----

// The fork's tips are where the bands are tied: (44, 36) and (148, 36) of 192 × 256.
Canvas SlingFork() {
    Canvas c(192, 256);
    // The three limbs are united before they are outlined, so no line crosses the joint where they
    // meet.
    const Sdf fork = Union({Capsule({96, 150}, {44, 36}, 14), Capsule({96, 150}, {148, 36}, 14),
                            Capsule({96, 146}, {96, 228}, 17)});
    c.Outlined(fork, kWood, kLine, kDarkWood);
    c.Fill(Capsule({88, 170}, {88, 230}, 3), WithAlpha(Shade(kWood, 0.8f), 0.7f));
    // Wrappings round the handle, 36 pixels wide against its 34, so they stand out a little on
    // both sides.
    for (const float y : {182.0f, 200.0f, 218.0f}) {
        c.Fill(Box({96, y}, {18, 4}, 2), Hex(0xE06A4E));
    }
    // These points repeat the upper ends of the fork's two arms; move them together.
    for (const Vec tip : {Vec{44, 36}, Vec{148, 36}}) {
        c.Outlined(Circle(tip, 10), Shade(kWood, 0.85f), 3, kDarkWood);
    }
    return c;
}

Canvas Stone() {
    Canvas c(64, 64);
    c.Outlined(Rotate(Ellipse({32, 33}, 26, 22), {32, 33}, -15), kStone, 3, Shade(kStone, 0.65f));
    c.Fill(Circle({40, 40}, 4), WithAlpha(Shade(kStone, 0.8f), 0.8f));
    c.Fill(Circle({24, 42}, 3), WithAlpha(Shade(kStone, 0.8f), 0.8f));
    Shine(c, {24, 24}, 7, 4, -20);
    return c;
}

Canvas Target() {
    Canvas c(128, 128);
    c.Outlined(Circle({64, 64}, 56), kWhite, kLine, Hex(0xB9343A));
    // Listed from the largest to the smallest, because each disc covers the middle of the one
    // before. What stays visible of the first is a red band from radius 48 to 36.
    const std::array<std::pair<float, Color>, 4> rings{{{48, kRed}, {36, kWhite}, {24, kRed}, {11, kYellow}}};
    for (const auto& [radius, colour] : rings) {
        c.Fill(Circle({64, 64}, radius), colour);
    }
    return c;
}

Canvas Dot() {
    Canvas c(32, 32);
    // Radius 11 and an outline of 3 leave 2 clear pixels to the border, enough for the edge check.
    c.Outlined(Circle({16, 16}, 11), kWhite, 3, Hex(0x8A7FA0));
    return c;
}

Canvas BrickWall() {
    Canvas c(128, 384);
    const Sdf wall = Box({64, 192}, {56, 184}, 8);
    // This darker fill is the mortar; the bricks painted over it leave gaps of 5 pixels between
    // rows and 8 between neighbours.
    c.Fill(wall, Shade(kBrick, 0.75f));
    for (int row = 0; row < 16; ++row) {
        const float y = 16 + row * 23.0f;
        // Odd rows start half a step of 52 further left. In row 1 the first brick spans x -16 to
        // 28, and the wall's side cuts it to 8 to 28.
        const float shift = row % 2 == 0 ? 0 : 26;
        for (float x = 8 - shift; x < 124; x += 52) {
            c.Fill(Intersect(Box({x + 24, y + 10}, {22, 9}, 3), wall),
                   row % 3 == 0 ? Tint(kBrick, 0.1f) : kBrick);
        }
    }
    // The border comes after the bricks, so it covers their cut ends.
    c.Fill(Subtract(wall, Offset(wall, -4)), Shade(kBrick, 0.6f));
    return c;
}

// A strip of lawn over soil, tiled across the bottom of a level.
Canvas Ground() {
    Canvas c(512, 128);
    const Sdf soil = Box({256, 76}, {252, 48}, 14);
    c.Fill(soil, Hex(0xB98A5E));
    for (int i = 0; i < 14; ++i) {
        c.Fill(Intersect(Ellipse({20 + i * 37.0f, 90 + float((i * 13) % 20)}, 7, 4), soil), Hex(0xA3764C));
    }
    // The grass is first joined to the soil below y 34 and then trimmed by the next line to a
    // strip that ends at y 58, so it follows the soil's sides.
    const Sdf grass = Union({Box({256, 38}, {252, 14}, 12), Intersect(soil, HalfPlane({0, 34}, {0, -1}))});
    c.Fill(Intersect(grass, Box({256, 40}, {252, 18}, 12)), kLeaf);
    for (int i = 0; i < 40; ++i) {
        // Forty blades lean 3 pixels to the right, with tips at y 16 to 23. The last one starts at
        // x 501.4 and stays clear of the right border.
        const float x = 10 + i * 12.6f;
        c.Fill(Capsule({x, 30}, {x + 3, 16 + float((i * 7) % 8)}, 2.5f), Tint(kLeaf, 0.15f));
    }
    return c;
}

// ---- basketball ----

Canvas Basketball() {
    Canvas c(128, 128);
    const Color leather = Hex(0xF08A3A);
    const Sdf ball = Circle({64, 64}, 54);
    c.Outlined(ball, leather, kLine, Hex(0xA44F1C));
    const Color seam = Hex(0x6A3418);
    c.Fill(Intersect(Box({64, 64}, {56, 2}), ball), seam);
    c.Fill(Intersect(Box({64, 64}, {2, 56}), ball), seam);
    // The curved seams are arcs of rings centred outside the ball. They cross its middle line at
    // -6 + 56 = 50 and 134 - 56 = 78, 14 pixels to either side of the straight seam.
    c.Fill(Intersect(Ring({-6, 64}, 56, 2.2f), ball), seam);
    c.Fill(Intersect(Ring({134, 64}, 56, 2.2f), ball), seam);
    Shine(c, {42, 40}, 12, 7, -35);
    return c;
}

// The backboard with its red square and the orange rim at the bottom; the rim spans 58 to 198 px.
Canvas Hoop() {
    Canvas c(256, 192);
    c.Outlined(Box({186, 84}, {56, 76}, 8), kWhite, kLine, Hex(0x8E96A2));
    // Subtracting the smaller box leaves a red frame 6 pixels thick, with the white board showing
    // through.
    c.Fill(Subtract(Box({186, 104}, {28, 24}, 2), Box({186, 104}, {22, 18})), kRed);
    c.Outlined(Box({128, 158}, {74, 7}, 7), kOrange, 3, Hex(0xB85A1C));
    return c;
}

// The net under the rim, hung from its top edge (the pivot of its sway).
Canvas HoopNet() {
    Canvas c(160, 128);
    const Color string = WithAlpha(kWhite, 0.95f);
    const Color shadow = Hex(0xA6B4C6);
    std::vector<Sdf> strings;
    for (int i = 0; i <= 6; ++i) {
        // The strands start 22.67 apart at the top and end 12 apart at the bottom, which narrows
        // the net from 136 to 72 pixels.
        const float top = 12 + i * 22.67f;
        const float bottom = 44 + i * 12.0f;
        strings.push_back(Capsule({top, 10}, {bottom, 112}, 2.5f));
    }
    for (int row = 1; row <= 3; ++row) {
        const float y = 10 + row * 25.5f;
        // An outer strand moves inwards by 32 pixels over its 102 of height, so by 8 for each row
        // of 25.5. With this inset the cross strings end on the outer strands: in row 1 at x 20
        // and 140.
        const float inset = row * 8.0f;
        strings.push_back(Capsule({12 + inset, y}, {148 - inset, y}, 2));
    }
    const Sdf net = Union(strings);
    // The same net grown by 1.5 pixels goes underneath, so the white strings keep a darker rim on
    // pale backgrounds.
    c.Fill(Offset(net, 1.5f), shadow);
    c.Fill(net, string);
    return c;
}

// The launcher's empty cup at rest.
Canvas LauncherCup() {
    Canvas c(128, 64);
    // Cuts away what lies above y 22 and leaves a bowl with a flat top.
    const Sdf cup = Subtract(Ellipse({64, 26}, 56, 28), HalfPlane({0, 22}, {0, 1}));
    c.Outlined(cup, Hex(0x5B6C8F), kLine, Hex(0x38445E));
    for (int i = 0; i < 5; ++i) {
        // Ribs that draw together towards the foot: the one at x 24 ends at 64 - 40 * 0.6 = 40,
        // and the middle one stays upright.
        const float x = 24 + i * 20.0f;
        c.Fill(Intersect(Capsule({x, 24}, {64 + (x - 64) * 0.6f, 52}, 1.5f), cup), WithAlpha(kWhite, 0.7f));
    }
    return c;
}

Canvas CatchNet() {
    Canvas c(512, 64);
    c.Outlined(Box({256, 14}, {248, 6}, 6), kTeal, 3);
    std::vector<Sdf> mesh;
    for (int i = 0; i < 24; ++i) {
        const float x = 16 + i * 20.8f;
        // Two strands per step cross in an X. The last pair reaches x 504.4, and the box in the
        // Fill below trims it at 502.
        mesh.push_back(Capsule({x, 18}, {x + 10, 52}, 1.5f));
        mesh.push_back(Capsule({x + 10, 18}, {x, 52}, 1.5f));
    }
    c.Fill(Intersect(Union(mesh), Box({256, 36}, {246, 18})), WithAlpha(kWhite, 0.9f));
    return c;
}

// A wooden court: planks, the free-throw arc and a key.
Canvas Court() {
    Canvas c(540, 960);
    const Color plank = Hex(0xF1CE98);
    c.Fill([](Vec) { return -1.0f; },
           [plank](Vec p) {
               // The planks run down the picture, so `row` counts them from left to right: 540 /
               // 45 makes twelve.
               const int row = int(p.x / 45);
               const bool joint =
                   std::fmod(p.y + (row % 3) * 70.0f, 210.0f) < 2.0f || std::fmod(p.x, 45.0f) < 1.5f;
               const Color base = row % 2 == 0 ? plank : Shade(plank, 0.96f);
               return joint ? Shade(plank, 0.86f) : base;
           });
    const Color line = WithAlpha(kWhite, 0.85f);
    // Centred on the bottom border, so only the upper half of the ring falls inside the picture.
    c.Fill(Ring({270, 960}, 150, 4), line);
    c.Fill(Ring({270, 200}, 110, 4), line);
    c.Fill(Box({270, 420}, {540, 3}), line);
    return c;
}

// ---- cannon ----

Canvas PopcornPot() {
    Canvas c(192, 192);
    const Sdf pot = Offset(Polygon({{36, 58}, {156, 58}, {140, 176}, {52, 176}}), 6);
    c.Fill(pot, [](Vec p) { return int((p.x + 8) / 24) % 2 == 0 ? kRed : kWhite; });
    // Outlined takes a single colour, so the striped pot gets its edge from this separate band.
    c.Fill(Subtract(Offset(pot, 4), pot), Hex(0xB9343A));
    c.Outlined(Box({96, 56}, {70, 10}, 8), kYellow, kLine, Hex(0xC98F1E));
    // Painted after the rim, so the popcorn bulges over it, and each puff overlaps the one to its
    // left.
    for (const Vec puff : {Vec{68, 40}, Vec{96, 32}, Vec{124, 40}}) {
        c.Outlined(Union({Circle(puff, 12), Circle({puff.x + 10, puff.y + 4}, 9),
                          Circle({puff.x - 10, puff.y + 4}, 9)}),
                   Hex(0xFFF3D6), 3, Hex(0xD6B774));
    }
    return c;
}

// A popped kernel; `variant` turns and bunches the puffs differently.
Canvas Popcorn(int variant) {
    Canvas c(64, 64);
    const Color puff = Hex(0xFFF3D6);
    const float turn = variant * 55.0f;
    const Vec centre{32, 32};
    std::vector<Sdf> puffs{Circle(centre, 13)};
    // Variant 1 has five outer puffs at 55, 135, 215, 295 and 375 degrees with radii 10, 11, 9, 10
    // and 11; variants 0 and 2 have four. At most 13 + 11 + 3 = 27 pixels from the centre are
    // used, which fits the 32 there are.
    for (int i = 0; i < 4 + variant % 2; ++i) {
        const float angle = (turn + i * 80.0f) * std::numbers::pi_v<float> / 180;
        puffs.push_back(
            Circle({32 + std::cos(angle) * 13, 32 + std::sin(angle) * 13}, 9.0f + (i + variant) % 3));
    }
    c.Outlined(Union(puffs), puff, 3, Hex(0xD6B774));
    c.Fill(Circle({32 + 4.0f * (variant - 1), 36}, 4), Hex(0xF2B33A));
    return c;
}

Canvas Bowl() {
    Canvas c(192, 128);
    // The lower half of an ellipse. Its flat cut at y 40 is hidden by the rim, an ellipse with the
    // same centre and half width.
    const Sdf bowl = Intersect(Ellipse({96, 40}, 88, 80), HalfPlane({0, 40}, {0, -1}));
    c.Outlined(bowl, kBlue, kLine, Shade(kBlue, 0.65f));
    c.Fill(Intersect(Ellipse({96, 40}, 78, 70), Box({96, 66}, {90, 6})), Tint(kBlue, 0.4f));
    c.Outlined(Ellipse({96, 40}, 88, 12), Tint(kBlue, 0.25f), 3, Shade(kBlue, 0.65f));
    // The dark opening goes on last, within the rim, and makes the bowl look hollow.
    c.Fill(Ellipse({96, 42}, 78, 7), Shade(kBlue, 0.55f));
    return c;
}

// The barrel points up and to the right at 45 degrees; its mouth is near (150, 40).
Canvas Cannon() {
    Canvas c(192, 160);
    const Sdf barrel = Rotate(Box({96, 78}, {66, 24}, 20), {96, 78}, -40);
    c.Outlined(barrel, Hex(0x56607A), kLine, Hex(0x343B4D));
    // The muzzle ring is placed where the turned barrel ends: 66 pixels from (96, 78) at -40
    // degrees is about (146, 36). It turns about that point, so a new barrel angle or length means
    // working it out again.
    c.Outlined(Rotate(Box({146, 36}, {10, 28}, 6), {146, 36}, -40), Hex(0x6E7993), kLine, Hex(0x343B4D));
    // The highlight uses the barrel's pivot and angle, so it stays along the barrel.
    c.Fill(Rotate(Capsule({60, 90}, {128, 90}, 4), {96, 78}, -40), WithAlpha(kWhite, 0.3f));
    // The wheel is painted after the barrel and so stands in front of it.
    c.Outlined(Circle({72, 118}, 34), kWood, kLine, kDarkWood);
    c.Fill(Ring({72, 118}, 20, 3), kDarkWood);
    c.Fill(Circle({72, 118}, 7), kDarkWood);
    return c;
}

Canvas CannonBall() {
    Canvas c(64, 64);
    c.Outlined(Circle({32, 32}, 26), Hex(0x4A5166), 3, Hex(0x272B38));
    Shine(c, {24, 22}, 8, 5, -30);
    return c;
}

// A tall jar with a dashed line where full begins.
Canvas Jar() {
    Canvas c(192, 256);
    const Sdf inside = Box({96, 140}, {64, 102}, 18);
    c.Fill(inside, WithAlpha(kGlass, 0.35f));
    // Wall and edge lie outside the inner shape, so neither narrows the room for the filling.
    c.Fill(Subtract(Offset(inside, 8), inside), WithAlpha(kGlass, 0.9f));
    c.Fill(Subtract(Offset(inside, 10), Offset(inside, 7)), Hex(0x8FB8D6));
    c.Outlined(Box({96, 32}, {74, 10}, 6), kGrey, 3);
    for (int i = 0; i < 5; ++i) {
        // Five dashes, 14 pixels wide with gaps of 9, centred at x 50 to 142; the middle one is on
        // the jar's axis at 96.
        c.Fill(Box({50 + i * 23.0f, 76}, {7, 2.5f}, 2), kRed);
    }
    c.Fill(Capsule({50, 70}, {50, 210}, 4), WithAlpha(kWhite, 0.6f));
    return c;
}

// Where spilled balls land: a striped warning tray.
Canvas Tray() {
    Canvas c(384, 96);
    const Sdf tray = Offset(Polygon({{12, 24}, {372, 24}, {352, 84}, {32, 84}}), 4);
    // Diagonal stripes 22 wide along x + y; the sum 50 gives 2 and yellow, the sum 30 gives 1 and
    // ink.
    c.Fill(tray, [](Vec p) { return int((p.x + p.y) / 22) % 2 == 0 ? kYellow : kInk; });
    c.Fill(Subtract(Offset(tray, 3), tray), Shade(kInk, 0.8f));
    return c;
}

// ---- contagion ----

Canvas Germ() {
    Canvas c(64, 64);
    c.Outlined(Circle({32, 32}, 26), kWhite, 3, Hex(0x9AA3B2));
    Face(c, {32, 33}, 40);
    Shine(c, {22, 20}, 6, 4, -30);
    return c;
}

// A glass tube, open at the top: the inside is 72 px wide.
Canvas Tube() {
    Canvas c(128, 384);
    const Sdf inside = Union({Box({64, 200}, {36, 170}, 0), Circle({64, 334}, 36)});
    // The second shape subtracted is a box wider than the tube that ends at y 42. It takes away
    // the top of the wall, which leaves the mouth open.
    const Sdf wall = Subtract(Offset(inside, 8), Union({inside, Box({64, 20}, {50, 22})}));
    c.Fill(Intersect(inside, Box({64, 210}, {40, 170})), WithAlpha(kGlass, 0.3f));
    c.Fill(wall, WithAlpha(kGlass, 0.95f));
    c.Fill(Subtract(Offset(wall, 2), wall), Hex(0x8FB8D6));
    c.Fill(Capsule({40, 60}, {40, 320}, 3), WithAlpha(kWhite, 0.7f));
    return c;
}

// ---- garden ----

Canvas Ladybug() {
    Canvas c(128, 128);
    c.Outlined(Circle({64, 30}, 20), kInk, 3);
    // Mirrors the feeler and the eye about x 64.
    for (const float side : {-1.0f, 1.0f}) {
        c.Fill(Capsule({64 + side * 8, 16}, {64 + side * 18, 4}, 2), kInk);
        c.Fill(Circle({64 + side * 9, 26}, 4), kWhite);
    }
    // The shell starts at y 28 and the head ends at 50, so the shell has to come after the head to
    // overlap it.
    const Sdf shell = Ellipse({64, 74}, 42, 46);
    c.Outlined(shell, kRed, kLine, Shade(kRed, 0.6f));
    c.Fill(Intersect(Box({64, 74}, {2, 46}), shell), kInk);
    for (const Vec spot : {Vec{44, 60}, Vec{84, 60}, Vec{46, 90}, Vec{82, 90}, Vec{64, 106}}) {
        c.Fill(Circle(spot, 7), kInk);
    }
    Shine(c, {46, 46}, 9, 5, -30);
    return c;
}

Canvas Flower() {
    Canvas c(128, 128);
    std::vector<Sdf> petals;
    for (int i = 0; i < 6; ++i) {
        // Copies of the top petal, turned in steps of 60 degrees about the flower's centre. United
        // before the outline is drawn, they show no lines where they overlap.
        petals.push_back(Rotate(Ellipse({64, 34}, 16, 24), {64, 64}, i * 60.0f));
    }
    c.Outlined(Union(petals), kPink, kLine, Shade(kPink, 0.7f));
    c.Outlined(Circle({64, 64}, 18), kYellow, 3, Hex(0xD08A1C));
    Face(c, {64, 64}, 26);
    return c;
}

Canvas Puddle() {
    Canvas c(128, 96);
    // Two circles bulge out of the ellipse at opposite sides, which makes the edge irregular.
    const Sdf water = Union({Ellipse({64, 50}, 54, 34), Circle({30, 38}, 20), Circle({98, 60}, 18)});
    c.Outlined(water, Hex(0x6EC3EE), kLine, Hex(0x3C8FC0));
    c.Fill(Ring({70, 50}, 16, 2.5f), WithAlpha(kWhite, 0.6f));
    c.Fill(Ring({70, 50}, 28, 2), WithAlpha(kWhite, 0.35f));
    return c;
}

// A block of hedge; flat enough to be stretched into walls of any length.
Canvas Hedge() {
    Canvas c(128, 128);
    c.Outlined(Box({64, 64}, {58, 58}, 22), Hex(0x4FA34A), kLine, Hex(0x2F6E2E));
    // Sits 8 pixels above the middle, so the darker green shows 10 pixels deep at the top and 26
    // at the bottom, like a shadow.
    c.Fill(Box({64, 56}, {46, 40}, 18), Hex(0x5DB357));
    return c;
}

Canvas Gate() {
    Canvas c(128, 128);
    const Sdf frame = Subtract(Box({64, 66}, {56, 50}, 6), Box({64, 66}, {46, 40}, 2));
    c.Outlined(frame, kWood, kLine, kDarkWood);
    for (const float x : {36.0f, 64.0f, 92.0f}) {
        // The bars are 84 pixels tall in an opening of 80, so they overlap the frame by 2 at both
        // ends.
        c.Outlined(Box({x, 66}, {6, 42}, 3), Tint(kWood, 0.15f), 3, kDarkWood);
    }
    // The brace goes on last, across the bars.
    c.Outlined(Rotate(Box({64, 66}, {54, 6}, 3), {64, 66}, -38), Tint(kWood, 0.1f), 3, kDarkWood);
    return c;
}

Canvas Flag() {
    Canvas c(128, 128);
    c.Outlined(Capsule({34, 16}, {34, 118}, 4), kGrey, 3);
    c.Outlined(Offset(Polygon({{40, 16}, {110, 34}, {40, 56}}), 4), kYellow, kLine, Hex(0xD08A1C));
    c.Fill(Star({62, 36}, 10, 4, 5), kOrange);
    return c;
}

// A round pad with an arrow pointing up; turned for the other directions.
Canvas ArrowPad() {
    Canvas c(128, 128);
    c.Outlined(Circle({64, 64}, 56), kBlue, kLine, Shade(kBlue, 0.6f));
    // The lighter disc is raised by 4 pixels: 2 pixels of the darker blue remain above it and 10
    // below, which gives the pad some depth.
    c.Fill(Circle({64, 60}, 50), Tint(kBlue, 0.12f));
    // Seven corners, mirrored about x 64, so that the arrow stays centred when the pad is turned.
    // The offset of 3 rounds them.
    c.Fill(Offset(Polygon({{64, 24}, {96, 62}, {74, 62}, {74, 96}, {54, 96}, {54, 62}, {32, 62}}), 3),
           kWhite);
    return c;
}

// Mown lawn seen from above, in soft stripes with a few daisies.
Canvas Lawn() {
    Canvas c(540, 960);
    c.Fill([](Vec) { return -1.0f; },
           [](Vec p) { return int(p.y / 80) % 2 == 0 ? Hex(0xCDEBC4) : Hex(0xC2E5B8); });
    for (int i = 0; i < 18; ++i) {
        // Fixed scatter that keeps the centres at least 10 pixels inside the picture: i = 4 gives
        // 524 % 520 + 10 = 14 and 844 + 10 = 854.
        const Vec at{float((i * 131) % 520) + 10, float((i * 211) % 940) + 10};
        c.Fill(Offset(Star(at, 8, 4, 5), 2), Hex(0xFFF6E0));
        c.Fill(Circle(at, 3), kYellow);
    }
    return c;
}

}  // namespace

// ---- the kit ----

void MakePhysicsPictures(Kit& kit) {
    kit.Picture("props/sling_fork", SlingFork());
    kit.Picture("props/stone", Stone());
    kit.Picture("props/target", Target());
    kit.Picture("props/dot", Dot());
    kit.Picture("props/brick_wall", BrickWall());
    kit.Picture("props/ground", Ground());
    kit.Picture("props/basketball", Basketball());
    kit.Picture("props/hoop", Hoop());
    kit.Picture("props/hoop_net", HoopNet());
    kit.Picture("props/launcher_cup", LauncherCup());
    kit.Picture("props/catch_net", CatchNet());
    kit.Picture("props/popcorn_pot", PopcornPot());
    for (int variant = 0; variant < 3; ++variant) {
        // Variants count from 0 but names from 1, so variant 0 is written as popcorn_1.
        kit.Picture("props/popcorn_" + std::to_string(variant + 1), Popcorn(variant));
    }
    kit.Picture("props/bowl", Bowl());
    kit.Picture("props/cannon", Cannon());
    kit.Picture("props/cannon_ball", CannonBall());
    kit.Picture("props/jar", Jar());
    kit.Picture("props/tray", Tray());
    kit.Picture("props/germ", Germ());
    kit.Picture("props/tube", Tube());
    kit.Picture("objects/ladybug", Ladybug());
    kit.Picture("objects/flower", Flower());
    kit.Picture("props/puddle", Puddle());
    kit.Picture("props/hedge", Hedge());
    kit.Picture("props/gate", Gate());
    kit.Picture("props/flag", Flag());
    kit.Picture("ui/arrow_pad", ArrowPad());
    // Both backgrounds reach the border, so they are passed as opaque to skip the clipping check.
    kit.Picture("backgrounds/court", Court(), true);
    kit.Picture("backgrounds/lawn", Lawn(), true);
}

}  // namespace ArtKit

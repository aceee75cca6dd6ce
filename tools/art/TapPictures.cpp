// The pictures of the tap and timing levels: the shell game's cups, the rhythm levels' drum, bell
// and beat ring, the timed levels' mole, camera and traffic light, the shaving levels' face,
// beard, scissors and sheep, and the bottle with the table it lands on.
//
// Sections:
//   find the ball  cup
//   rhythm         drum, bell, beat ring
//   timed tap      mole and its mound, camera button, viewfinder, traffic light, push button
//   cut the beard  face, beard tuft, scissors, sheep, wool
//   flip the bottle  bottle, table
//   shared         glow
//   the kit        every picture under its content name

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "Palette.h"
#include "Pictures.h"
#include "Shapes.h"

namespace ArtKit {
namespace {

using namespace Shapes;
using namespace Palette;

const Color kSkin = Hex(0xF2C28E);
const Color kHair = Hex(0x8A5A3C);
const Color kDirt = Hex(0xB07A52);
const Color kHoleInside = Hex(0x4A3428);
const Color kWood = Hex(0xB9774B);
const Color kDark = Hex(0x4B4F5C);
const Color kGold = Hex(0xF2B73A);

void Shine(Canvas& c, Vec at, float rx, float ry, float degrees = 20) {
    c.Fill(Rotate(Ellipse(at, rx, ry), at, degrees), WithAlpha(kWhite, 0.45f));
}

void Eyes(Canvas& c, Vec left, Vec right, float radius) {
    for (const Vec eye : {left, right}) {
        c.Fill(Ellipse(eye, radius, radius * 1.25f), kInk);
        c.Fill(Circle({eye.x + radius * 0.35f, eye.y - radius * 0.45f}, radius * 0.4f), kWhite);
    }
}

Sdf Smile(Vec centre, float radius, float thickness) {
    return Intersect(Ring(centre, radius, thickness), HalfPlane({0, centre.y + radius * 0.3f}, {0, -1}));
}

// ---- find the ball ----

// An upturned party cup: its base at the top, the wide rim at the bottom.
Canvas Cup() {
    Canvas c(128, 160);
    const Sdf body = Offset(Polygon({{36, 26}, {92, 26}, {110, 134}, {18, 134}}), 6);
    c.Outlined(body, kRed, kLine);
    for (const float y : {62.0f, 96.0f}) {
        c.Fill(Intersect(Box({64, y}, {70, 7}), body), WithAlpha(kWhite, 0.9f));
    }
    c.Fill(Capsule({40, 40}, {30, 118}, 5), WithAlpha(kWhite, 0.35f));
    c.Outlined(Box({64, 140}, {54, 9}, 8), Shade(kRed, 0.85f), kLine);
    c.Outlined(Box({64, 24}, {34, 7}, 6), Tint(kRed, 0.2f), 3, Shade(kRed, 0.7f));
    return c;
}

// ---- rhythm ----

Canvas Drum() {
    Canvas c(192, 176);
    const Sdf shell = Union({Box({96, 108}, {76, 44}), Ellipse({96, 152}, 76, 14)});
    c.Outlined(shell, kRed, kLine);
    for (int i = 0; i < 6; ++i) {
        const float x = 30 + i * 26.0f;
        c.Fill(Intersect(Capsule({x, 82}, {x + 13, 140}, 3), shell), kCream);
        c.Fill(Intersect(Capsule({x + 26, 82}, {x + 13, 140}, 3), shell), kCream);
    }
    c.Fill(Intersect(Box({96, 150}, {80, 6}), shell), kYellow);
    c.Outlined(Ellipse({96, 66}, 78, 22), kYellow, kLine, Hex(0xC08420));
    c.Fill(Ellipse({96, 66}, 70, 17), kCream);
    c.Fill(Ellipse({76, 62}, 20, 6), WithAlpha(kWhite, 0.7f));
    return c;
}

Canvas Bell() {
    Canvas c(160, 160);
    c.Outlined(Ring({80, 20}, 10, 4), kGold, 3, Hex(0xC08420));
    const Sdf bell =
        Union({Circle({80, 64}, 40), Offset(Polygon({{42, 64}, {118, 64}, {132, 118}, {28, 118}}), 6)});
    c.Outlined(bell, kGold, kLine, Hex(0xC08420));
    c.Outlined(Box({80, 124}, {62, 8}, 8), Shade(kGold, 0.9f), kLine, Hex(0xC08420));
    c.Outlined(Circle({80, 140}, 10), Shade(kGold, 0.8f), 3, Hex(0xC08420));
    Shine(c, {60, 60}, 8, 20, 15);
    return c;
}

// The ring that closes in on the drum or the bell: the beat falls when it reaches them.
Canvas BeatRing() {
    Canvas c(192, 192);
    c.Outlined(Ring({96, 96}, 82, 7), kOrange, 3, Shade(kOrange, 0.7f));
    return c;
}

// ---- timed tap ----

Canvas Mole() {
    Canvas c(128, 128);
    const Color fur = Hex(0x8C6A5A);
    c.Outlined(Ellipse({64, 76}, 42, 46), fur, kLine);
    c.Fill(Ellipse({64, 90}, 26, 20), Tint(fur, 0.55f));
    Eyes(c, {50, 64}, {78, 64}, 5);
    c.Outlined(Ellipse({64, 80}, 9, 7), kPink, 2, Shade(kPink, 0.7f));
    c.Fill(Box({64, 100}, {6, 5}, 2), kWhite);
    for (const float x : {34.0f, 94.0f}) {
        c.Outlined(Ellipse({x, 112}, 12, 8), Tint(fur, 0.3f), 3, Shade(fur, 0.7f));
    }
    return c;
}

// The mole's dirt mound, in two pictures of one size that sit on each other: the back (the top of
// the mound and the hole in it) is drawn behind the mole, the front (below the hole's middle,
// which is 56 pixels above the pictures' middle) over it, so the mole hides in the hole.
Sdf MoundShape() {
    return Intersect(Ellipse({128, 200}, 122, 190), HalfPlane({0, 248}, {0, 1}));
}

Sdf HoleShape() {
    return Ellipse({128, 72}, 86, 26);
}

Canvas MoundBack() {
    Canvas c(256, 256);
    c.Outlined(Intersect(MoundShape(), HalfPlane({0, 80}, {0, 1})), kDirt, kLine, Shade(kDirt, 0.7f));
    c.Outlined(HoleShape(), kHoleInside, kLine, Shade(kDirt, 0.65f));
    return c;
}

Canvas MoundFront() {
    Canvas c(256, 256);
    const Sdf front = Subtract(Intersect(MoundShape(), HalfPlane({0, 72}, {0, -1})), HoleShape());
    c.Outlined(front, kDirt, kLine, Shade(kDirt, 0.7f));
    for (const Vec crumb : {Vec{60, 130}, Vec{104, 170}, Vec{176, 150}, Vec{200, 110}, Vec{140, 214}}) {
        c.Fill(Ellipse(crumb, 10, 4), Shade(kDirt, 0.85f));
    }
    return c;
}

Canvas CameraButton() {
    Canvas c(128, 128);
    c.Outlined(Circle({64, 64}, 58), kBlue, kLine);
    c.Outlined(Box({64, 70}, {34, 22}, 6), kDark, 3, Shade(kDark, 0.7f));
    c.Outlined(Box({52, 44}, {10, 5}, 2), kDark, 2, Shade(kDark, 0.7f));
    c.Outlined(Circle({64, 70}, 14), kSky, 3, kInk);
    c.Fill(Circle({60, 66}, 4), WithAlpha(kWhite, 0.8f));
    c.Fill(Circle({88, 56}, 3), kYellow);
    return c;
}

// Four corner brackets round a small cross: where the bird must be when the photo is taken.
Canvas Viewfinder() {
    Canvas c(256, 256);
    std::vector<Sdf> marks;
    for (const float sx : {-1.0f, 1.0f}) {
        for (const float sy : {-1.0f, 1.0f}) {
            const Vec corner{128 + sx * 110, 128 + sy * 110};
            marks.push_back(Capsule(corner, {corner.x - sx * 40, corner.y}, 5));
            marks.push_back(Capsule(corner, {corner.x, corner.y - sy * 40}, 5));
        }
    }
    marks.push_back(Capsule({116, 128}, {140, 128}, 3));
    marks.push_back(Capsule({128, 116}, {128, 140}, 3));
    c.Outlined(Union(marks), kWhite, 3, kInk);
    return c;
}

Canvas TrafficLight() {
    Canvas c(128, 288);
    c.Outlined(Box({64, 144}, {46, 132}, 22), kDark, kLine, Shade(kDark, 0.6f));
    for (const float y : {56.0f, 144.0f, 232.0f}) {
        c.Fill(Intersect(Ring({64, y}, 40, 5), HalfPlane({0, y - 8}, {0, 1})), Shade(kDark, 0.75f));
        c.Fill(Circle({64, y}, 32), Hex(0x2C2F38));
    }
    return c;
}

Canvas PushButton() {
    Canvas c(192, 128);
    c.Outlined(Box({96, 100}, {82, 18}, 10), kGrey, kLine, Shade(kGrey, 0.7f));
    c.Outlined(Union({Box({96, 74}, {58, 16}), Ellipse({96, 90}, 58, 12)}), Shade(kRed, 0.85f), kLine);
    c.Outlined(Ellipse({96, 58}, 58, 20), kRed, kLine);
    Shine(c, {74, 52}, 16, 6, 0);
    return c;
}

// ---- cut the beard ----

// A round, bald, cheerful face with a bushy moustache; the beard hangs below it in tufts.
Canvas Face() {
    Canvas c(192, 192);
    for (const float x : {26.0f, 166.0f}) {
        c.Outlined(Ellipse({x, 100}, 14, 20), kSkin, kLine, Shade(kSkin, 0.7f));
    }
    c.Outlined(Ellipse({96, 96}, 70, 80), kSkin, kLine, Shade(kSkin, 0.7f));
    for (const float x : {34.0f, 158.0f}) {
        c.Fill(Intersect(Ellipse({x, 78}, 16, 30), Ellipse({96, 96}, 72, 82)), kHair);
    }
    Shine(c, {70, 42}, 20, 9, -15);
    for (const float side : {-1.0f, 1.0f}) {
        c.Fill(Capsule({96 + side * 16, 60}, {96 + side * 40, 65}, 5), kHair);
    }
    Eyes(c, {70, 84}, {122, 84}, 7);
    c.Outlined(Ellipse({96, 108}, 14, 12), Shade(kSkin, 0.92f), 3, Shade(kSkin, 0.7f));
    c.Fill(Ellipse({66, 116}, 10, 6), WithAlpha(kPink, 0.6f));
    c.Fill(Ellipse({126, 116}, 10, 6), WithAlpha(kPink, 0.6f));
    const Sdf moustache = Union({Rotate(Ellipse({76, 128}, 24, 11), {76, 128}, 12),
                                 Rotate(Ellipse({116, 128}, 24, 11), {116, 128}, -12)});
    c.Outlined(moustache, kHair, 3, Shade(kHair, 0.7f));
    return c;
}

Canvas BeardTuft() {
    Canvas c(128, 104);
    const Sdf tuft = Union({Circle({34, 42}, 26), Circle({64, 36}, 28), Circle({94, 42}, 26),
                            Offset(Polygon({{16, 46}, {112, 46}, {64, 90}}), 4)});
    c.Outlined(tuft, kHair, kLine, Shade(kHair, 0.7f));
    for (const float x : {44.0f, 64.0f, 84.0f}) {
        c.Fill(Intersect(Capsule({x, 36}, {64 + (x - 64) * 0.4f, 82}, 2), tuft), Shade(kHair, 0.8f));
    }
    return c;
}

Canvas Scissors() {
    Canvas c(128, 128);
    const Vec pivot{64, 64};
    c.Outlined(Rotate(Ellipse({86, 64}, 36, 7), pivot, -25), Tint(kGrey, 0.4f), 3, Shade(kGrey, 0.7f));
    c.Outlined(Rotate(Ellipse({86, 64}, 36, 7), pivot, 25), Tint(kGrey, 0.4f), 3, Shade(kGrey, 0.7f));
    c.Outlined(Ring({30, 42}, 13, 5), kRed, 3);
    c.Outlined(Ring({30, 86}, 13, 5), kRed, 3);
    c.Outlined(Union({Capsule({40, 48}, {64, 64}, 4), Capsule({40, 80}, {64, 64}, 4)}), kRed, 3);
    c.Fill(Circle(pivot, 5), kDark);
    return c;
}

// A freshly shorn sheep: pink skin, dark face and legs; its wool puffs sit over it.
Canvas Sheep() {
    Canvas c(192, 160);
    const Color face = Hex(0x5A4A5E);
    for (const float x : {70.0f, 92.0f, 124.0f, 146.0f}) {
        c.Outlined(Capsule({x, 110}, {x, 146}, 6), face, 3, Shade(face, 0.7f));
    }
    c.Outlined(Ellipse({110, 88}, 66, 38), Hex(0xF6C6C6), kLine, Shade(Hex(0xF6C6C6), 0.7f));
    c.Outlined(Rotate(Ellipse({30, 50}, 10, 18), {30, 50}, 50), face, 3, Shade(face, 0.7f));
    c.Outlined(Ellipse({44, 76}, 26, 32), face, kLine, Shade(face, 0.7f));
    Eyes(c, {36, 70}, {54, 70}, 4);
    c.Fill(Smile({44, 88}, 7, 1.6f), kWhite);
    return c;
}

Canvas Wool() {
    Canvas c(128, 112);
    const Sdf puff = Union({Circle({36, 60}, 26), Circle({64, 40}, 30), Circle({92, 60}, 26),
                            Circle({64, 74}, 28), Circle({40, 80}, 20), Circle({88, 80}, 20)});
    c.Outlined(puff, kWhite, kLine, Hex(0xC9C2D6));
    c.Fill(Ring({58, 50}, 10, 2), WithAlpha(Hex(0xE6E1EE), 0.9f));
    return c;
}

// ---- flip the bottle ----

Canvas Bottle() {
    Canvas c(64, 192);
    const Color plastic = Hex(0xBFE3F7);
    c.Outlined(
        Union({Box({32, 122}, {22, 62}, 12), Offset(Polygon({{22, 30}, {42, 30}, {52, 62}, {12, 62}}), 4)}),
        WithAlpha(plastic, 0.95f), 3, Hex(0x7BA9CC));
    c.Fill(Box({32, 150}, {19, 32}, 9), WithAlpha(Hex(0x6EC3EE), 0.8f));
    c.Fill(Box({32, 112}, {22, 14}), kTeal);
    c.Fill(Capsule({18, 76}, {18, 170}, 3), WithAlpha(kWhite, 0.6f));
    c.Outlined(Box({32, 20}, {12, 9}, 3), kBlue, 3);
    return c;
}

Canvas Table() {
    Canvas c(512, 96);
    c.Outlined(Box({256, 34}, {248, 22}, 10), kWood, kLine, Shade(kWood, 0.65f));
    c.Fill(Box({256, 50}, {244, 4}), Shade(kWood, 0.85f));
    for (const float x : {120.0f, 260.0f, 400.0f}) {
        c.Fill(Ellipse({x, 28}, 30, 3), WithAlpha(Shade(kWood, 0.8f), 0.6f));
    }
    c.Outlined(Box({40, 72}, {12, 18}, 4), Shade(kWood, 0.85f), kLine, Shade(kWood, 0.65f));
    c.Outlined(Box({472, 72}, {12, 18}, 4), Shade(kWood, 0.85f), kLine, Shade(kWood, 0.65f));
    return c;
}

// ---- shared ----

// A soft white glow, brightest in its middle: flashes, hits and sparkles tint and scale it.
Canvas Glow() {
    Canvas c(128, 128);
    c.Fill(Circle({64, 64}, 60), [](Vec p) {
        const float d = std::hypot(p.x - 64, p.y - 64) / 60;
        return WithAlpha(kWhite, std::clamp(1 - d, 0.0f, 1.0f) * std::clamp(1 - d, 0.0f, 1.0f));
    });
    return c;
}

}  // namespace

// ---- the kit ----

void MakeTapPictures(Kit& kit) {
    kit.Picture("props/cup", Cup());
    kit.Picture("props/drum", Drum());
    kit.Picture("props/bell", Bell());
    kit.Picture("props/beat_ring", BeatRing());
    kit.Picture("objects/mole", Mole());
    kit.Picture("props/mound_back", MoundBack());
    kit.Picture("props/mound_front", MoundFront());
    kit.Picture("props/camera_button", CameraButton());
    kit.Picture("props/viewfinder", Viewfinder());
    kit.Picture("props/traffic_light", TrafficLight());
    kit.Picture("props/push_button", PushButton());
    kit.Picture("objects/face", Face());
    kit.Picture("props/beard_tuft", BeardTuft());
    kit.Picture("props/scissors", Scissors());
    kit.Picture("objects/sheep", Sheep());
    kit.Picture("props/wool", Wool());
    kit.Picture("props/bottle", Bottle());
    kit.Picture("props/table", Table());
    kit.Picture("props/glow", Glow());
}

}  // namespace ArtKit

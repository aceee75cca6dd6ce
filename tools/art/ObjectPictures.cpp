// The friendly objects that short puzzles show, pick, drag and count: 128 pixels each.
#include <cmath>

#include "Palette.h"
#include "Pictures.h"
#include "Shapes.h"

namespace ArtKit {
namespace {

using namespace Shapes;
using namespace Palette;

// Coordinates below are written for this size, so changing it crops the drawings or adds empty
// space instead of scaling them.
constexpr int kSize = 128;

const Color kLeaf = Hex(0x5DB357);
const Color kWood = Hex(0x9A6440);
const Color kSkin = Hex(0xF2B45C);

// Turning the ellipse about its own centre tilts the highlight without moving it.
void Shine(Canvas& c, Vec at, float rx, float ry, float degrees = 20) {
    c.Fill(Rotate(Ellipse(at, rx, ry), at, degrees), WithAlpha(kWhite, 0.45f));
}

// Offsets follow the radius: at 6 the white glint sits 2.1 right of and 2.7 above the centre, with
// radius 2.4. Both eyes have it on the same side, as if lit from one place.
void Eyes(Canvas& c, Vec left, Vec right, float radius) {
    for (const Vec eye : {left, right}) {
        c.Fill(Ellipse(eye, radius, radius * 1.25f), kInk);
        c.Fill(Circle({eye.x + radius * 0.35f, eye.y - radius * 0.45f}, radius * 0.4f), kWhite);
    }
}

// Translucent, so the colour beneath shows through; they must be drawn after the face.
void Cheeks(Canvas& c, Vec left, Vec right, float radius) {
    c.Fill(Ellipse(left, radius, radius * 0.65f), WithAlpha(kPink, 0.7f));
    c.Fill(Ellipse(right, radius, radius * 0.65f), WithAlpha(kPink, 0.7f));
}

// Cuts a ring at 0.3 of its radius below the centre, leaving the lower arc. For a centre at y = 68
// and radius 10 the cut is at 71. The plane's x is 0 because a level cut ignores it.
Sdf Smile(Vec centre, float radius, float thickness) {
    return Intersect(Ring(centre, radius, thickness), HalfPlane({0, centre.y + radius * 0.3f}, {0, -1}));
}

Sdf Leaf(Vec at, float length, float degrees) {
    return Rotate(Ellipse(at, length, length * 0.48f), at, degrees);
}

// Stem and leaf come first, so the body covers the foot of the stem. Three overlapping circles are
// joined before outlining, which keeps lines out of the middle.
Canvas Apple() {
    Canvas c(kSize, kSize);
    c.Outlined(Capsule({64, 42}, {69, 18}, 4), kWood, 3);
    c.Outlined(Leaf({86, 26}, 15, -25), kLeaf, 3);
    const Sdf body = Union({Circle({46, 72}, 34), Circle({82, 72}, 34), Circle({64, 88}, 32)});
    c.Outlined(Subtract(body, Circle({64, 32}, 9)), kRed, kLine);
    Shine(c, {42, 60}, 7, 12);
    return c;
}

Canvas Banana() {
    Canvas c(kSize, kSize);
    // A circle minus a much larger one leaves a shallow curve. In the middle it runs from -240 +
    // 306 = 66 down to 22 + 74 = 96, so it is 30 pixels thick.
    const Sdf crescent = Subtract(Circle({64, 22}, 74), Circle({64, -240}, 306));
    // Cuts off the thin points of the crescent at x = 14 and 114; the offset on the next line then
    // rounds the blunt ends.
    const Sdf trimmed = Intersect(crescent, Box({64, 64}, {50, 60}));
    const Sdf banana = Rotate(Offset(trimmed, 4), {64, 64}, -18);
    c.Outlined(banana, kYellow, kLine, Hex(0xC98F1E));
    // The ridge and both tips use the same turn and pivot as the body; if one changes, they all
    // must.
    c.Fill(Rotate(Capsule({30, 80}, {96, 80}, 2), {64, 64}, -18), WithAlpha(Hex(0xE9A92A), 0.8f));
    c.Fill(Rotate(Circle({113, 56}, 5), {64, 64}, -18), kWood);
    c.Fill(Rotate(Circle({15, 56}, 4), {64, 64}, -18), kWood);
    return c;
}

Canvas Cherries() {
    Canvas c(kSize, kSize);
    const Color stem = Hex(0x7C9A3C);
    // Both stems end at (68, 24) and form one shape, so they share an outline where they meet. The
    // fruit drawn afterwards hides their lower ends.
    c.Outlined(Union({Capsule({42, 76}, {68, 24}, 3), Capsule({86, 80}, {68, 24}, 3)}), stem, 2);
    c.Outlined(Leaf({84, 22}, 16, -15), kLeaf, 3);
    for (const Vec at : {Vec{40, 92}, Vec{86, 96}}) {
        c.Outlined(Circle(at, 22), Hex(0xE0434F), kLine);
        Shine(c, {at.x - 8, at.y - 8}, 4, 7);
    }
    return c;
}

Canvas Watermelon() {
    Canvas c(kSize, kSize);
    const Vec centre{64, 36};
    const Sdf below = HalfPlane({0, centre.y}, {0, -1});
    // The three layers share a centre and a straight cut and differ only in radius: 58, 50 and 45
    // leave 8 pixels of green rind and 5 of pale flesh around the red.
    c.Outlined(Intersect(Circle(centre, 58), below), kGreen, kLine, Hex(0x3F8A3A));
    c.Fill(Intersect(Circle(centre, 50), below), Hex(0xF4F7DA));
    c.Fill(Intersect(Circle(centre, 45), below), Hex(0xF25F63));
    for (const Vec seed : {Vec{42, 52}, Vec{64, 60}, Vec{86, 52}, Vec{52, 72}, Vec{76, 72}}) {
        c.Fill(Ellipse(seed, 3, 5), kInk);
    }
    return c;
}

Canvas CatFace() {
    Canvas c(kSize, kSize);
    const Color fur = kOrange;
    const Sdf ears = Union({Offset(Polygon({{22, 56}, {28, 14}, {58, 36}}), 5),
                            Offset(Polygon({{106, 56}, {100, 14}, {70, 36}}), 5)});
    // Ears and head are joined, so the outline runs round the whole silhouette and not across the
    // foot of the ears.
    const Sdf head = Union({Ellipse({64, 72}, 50, 42), ears});
    c.Outlined(head, fur, kLine);
    c.Fill(Offset(Polygon({{30, 44}, {33, 24}, {48, 36}}), 2), kPink);
    c.Fill(Offset(Polygon({{98, 44}, {95, 24}, {80, 36}}), 2), kPink);
    c.Fill(Ellipse({64, 88}, 22, 14), Tint(fur, 0.65f));
    Eyes(c, {46, 68}, {82, 68}, 6);
    Cheeks(c, {34, 86}, {94, 86}, 8);
    c.Fill(Offset(Polygon({{59, 80}, {69, 80}, {64, 86}}), 2), Hex(0xE86A86));
    // Arcs of radius 6 centred at 58 and 70 meet at x = 64, right under the nose.
    c.Fill(Union({Smile({58, 86}, 6, 1.6f), Smile({70, 86}, 6, 1.6f)}), kInk);
    for (const float y : {84.0f, 92.0f}) {
        // Left and right whiskers mirror each other: their x values add up to 128.
        c.Fill(Capsule({6, y - 4}, {26, y}, 1.5f), WithAlpha(kInk, 0.7f));
        c.Fill(Capsule({122, y - 4}, {102, y}, 1.5f), WithAlpha(kInk, 0.7f));
    }
    return c;
}

Canvas DogFace() {
    Canvas c(kSize, kSize);
    const Color fur = Hex(0xE0A66A);
    const Color ear = Hex(0x9C6A45);
    // Unlike the cat's, these ears keep their own outlines and are drawn before the head, which
    // overlaps their inner sides.
    c.Outlined(Rotate(Ellipse({26, 56}, 16, 32), {26, 56}, 20), ear, kLine);
    c.Outlined(Rotate(Ellipse({102, 56}, 16, 32), {102, 56}, -20), ear, kLine);
    c.Outlined(Ellipse({64, 68}, 44, 46), fur, kLine);
    c.Fill(Ellipse({64, 92}, 26, 20), kCream);
    // The patch goes under the eyes, so it must be filled before them.
    c.Fill(Ellipse({84, 60}, 14, 13), WithAlpha(ear, 0.45f));
    Eyes(c, {46, 62}, {82, 62}, 6);
    c.Fill(Ellipse({64, 82}, 9, 6), kInk);
    c.Fill(Capsule({64, 86}, {64, 94}, 1.6f), kInk);
    c.Fill(Union({Smile({57, 92}, 7, 1.6f), Smile({71, 92}, 7, 1.6f)}), kInk);
    // The cut at y = 98 gives the tongue a flat top, close under the mouth.
    c.Outlined(Intersect(Ellipse({64, 102}, 7, 9), HalfPlane({0, 98}, {0, -1})), kPink, 2);
    return c;
}

Canvas Fish() {
    Canvas c(kSize, kSize);
    const Color body = kTeal;
    // Tail and fin go first, so the body hides where they join it.
    c.Outlined(Offset(Polygon({{92, 64}, {118, 40}, {118, 88}}), 4), Shade(body, 0.9f), kLine);
    c.Outlined(Offset(Polygon({{50, 40}, {72, 26}, {78, 44}}), 3), Shade(body, 0.9f), kLine);
    c.Outlined(Ellipse({58, 66}, 46, 30), body, kLine);
    // The belly reuses the body's ellipse, so it meets the edge exactly; if the body changes, this
    // must follow.
    c.Fill(Intersect(Ellipse({58, 66}, 46, 30), HalfPlane({0, 72}, {0, -1})), Tint(body, 0.45f));
    for (const float x : {60.0f, 74.0f}) {
        // Cuts each ring 6 pixels past its centre, at x = 66 and 80, leaving short arcs on the
        // tail side.
        c.Fill(Intersect(Ring({x, 66}, 14, 2), HalfPlane({x + 6, 0}, {-1, 0})),
               WithAlpha(Shade(body, 0.7f), 0.8f));
    }
    c.Fill(Circle({34, 60}, 9), kWhite);
    c.Fill(Circle({32, 60}, 5), kInk);
    c.Fill(Smile({26, 72}, 5, 1.5f), kInk);
    return c;
}

Canvas Bird() {
    Canvas c(kSize, kSize);
    const Color body = kBlue;
    c.Outlined(Offset(Polygon({{24, 72}, {10, 58}, {12, 84}}), 3), Shade(body, 0.85f), kLine);
    c.Outlined(Offset(Polygon({{98, 58}, {118, 66}, {98, 74}}), 3), kOrange, 3);
    c.Outlined(Circle({62, 68}, 40), body, kLine);
    // Held within the body's circle, since the ellipse would spill over its lower right edge.
    c.Fill(Intersect(Ellipse({70, 82}, 28, 22), Circle({62, 68}, 40)), Tint(body, 0.6f));
    c.Outlined(Rotate(Ellipse({48, 74}, 20, 12), {48, 74}, 20), Shade(body, 0.85f), 2);
    // Both eyes at one point show as a single eye, for a bird seen from the side.
    Eyes(c, {80, 56}, {80, 56}, 6);
    c.Fill(Ellipse({88, 72}, 6, 4), WithAlpha(kPink, 0.8f));
    c.Outlined(Leaf({56, 24}, 10, -60), body, 3);
    return c;
}

Canvas Sun() {
    Canvas c(kSize, kSize);
    std::vector<Sdf> rays;
    for (int i = 0; i < 10; ++i) {
        // Ten turns of 36 degrees close the circle. The top ray reaches y = 10 - 5 - 3 = 2 with
        // its outline, so a longer or thicker one could soon be reported as clipped.
        rays.push_back(Rotate(Capsule({64, 10}, {64, 21}, 5), {64, 64}, i * 36.0f));
    }
    c.Outlined(Union(rays), kOrange, 3);
    c.Outlined(Circle({64, 64}, 36), kYellow, kLine, Hex(0xE08A20));
    Eyes(c, {52, 58}, {76, 58}, 4);
    Cheeks(c, {44, 72}, {84, 72}, 6);
    c.Fill(Smile({64, 68}, 10, 2), kInk);
    return c;
}

Canvas Moon() {
    Canvas c(kSize, kSize);
    const Color moon = Hex(0xFFE08A);
    // Taking a circle away from the disc leaves the crescent. The craters are not trimmed to it,
    // so they have to be placed inside.
    c.Outlined(Subtract(Circle({60, 64}, 50), Circle({90, 46}, 42)), moon, kLine, Hex(0xD4A640));
    c.Fill(Circle({32, 66}, 6), Shade(moon, 0.9f));
    c.Fill(Circle({48, 96}, 8), Shade(moon, 0.9f));
    c.Fill(Circle({28, 44}, 4), Shade(moon, 0.9f));
    return c;
}

Sdf CloudShape(Vec centre, float scale) {
    auto at = [&](float x, float y) { return Vec{centre.x + x * scale, centre.y + y * scale}; };
    return Union({Circle(at(-26, 8), 22 * scale), Circle(at(0, -8), 28 * scale),
                  Circle(at(28, 6), 22 * scale), Box(at(0, 16), {48 * scale, 14 * scale}, 14 * scale)});
}

Canvas Cloud() {
    Canvas c(kSize, kSize);
    // At 1.08 the cloud spans x from about 12 to 118 before its outline, nearly the full width.
    c.Outlined(CloudShape({64, 64}, 1.08f), kWhite, kLine, Hex(0xAFC6E0));
    return c;
}

Canvas StarFace() {
    Canvas c(kSize, kSize);
    // The offset rounds the star's points and adds 6 pixels all round.
    c.Outlined(Offset(Star({64, 68}, 52, 24, 5), 6), kYellow, kLine, Hex(0xD08A1C));
    Eyes(c, {54, 66}, {74, 66}, 4);
    c.Fill(Smile({64, 74}, 7, 2), kInk);
    return c;
}

Canvas House() {
    Canvas c(kSize, kSize);
    c.Outlined(Box({64, 84}, {38, 32}, 6), kPeach, kLine, Hex(0xC99A74));
    // Drawn before the roof, which then hides the chimney's foot.
    c.Outlined(Box({88, 34}, {8, 14}, 3), kBrown, 3);
    c.Outlined(Offset(Polygon({{18, 58}, {64, 20}, {110, 58}}), 6), kRed, kLine);
    // The door ends at 96 + 20 = 116, level with the wall's foot at 84 + 32.
    c.Outlined(Box({50, 96}, {11, 20}, 6), kBrown, 3);
    c.Outlined(Box({84, 82}, {12, 11}, 3), Hex(0xBFE3F7), 3, Hex(0x7BA9CC));
    c.Fill(Circle({56, 98}, 2.2f), kYellow);
    return c;
}

Canvas Tree() {
    Canvas c(kSize, kSize);
    // The trunk starts at y = 70, and the crown, which reaches 94 in the middle, covers its top.
    c.Outlined(Box({64, 96}, {10, 26}, 4), kWood, kLine);
    c.Outlined(
        Union({Circle({64, 38}, 30), Circle({40, 60}, 26), Circle({88, 60}, 26), Circle({64, 70}, 24)}),
        kLeaf, kLine);
    for (const Vec apple : {Vec{48, 48}, Vec{80, 40}, Vec{70, 70}}) {
        c.Fill(Circle(apple, 5), kRed);
    }
    return c;
}

Canvas Car() {
    Canvas c(kSize, kSize);
    const Color paint = kRed;
    c.Outlined(Union({Box({64, 78}, {54, 18}, 12), Box({60, 56}, {30, 16}, 12)}), paint, kLine);
    c.Fill(Box({46, 56}, {12, 10}, 5), Hex(0xBFE3F7));
    c.Fill(Box({74, 56}, {12, 10}, 5), Hex(0xBFE3F7));
    c.Fill(Box({112, 74}, {4, 5}, 2), kYellow);
    // Wheel centres lie on the lower edge of the body, 78 + 18 = 96, so half of a wheel shows
    // below it. They come last to cover the body's outline.
    for (const float x : {36.0f, 92.0f}) {
        c.Outlined(Circle({x, 96}, 14), kInk, 2, Shade(kInk, 0.7f));
        c.Fill(Circle({x, 96}, 6), kGrey);
    }
    return c;
}

Canvas Gift() {
    Canvas c(kSize, kSize);
    const Color box = kPurple;
    const Color ribbon = kYellow;
    // The sign mirrors the bow: loops at x = 48 and 80, tilted 25 degrees in opposite directions.
    for (const float side : {-1.0f, 1.0f}) {
        c.Outlined(Rotate(Ellipse({64 + side * 16, 30}, 16, 10), {64 + side * 16, 30}, side * -25), ribbon, 3,
                   Hex(0xD08A1C));
    }
    c.Outlined(Box({64, 84}, {40, 32}, 6), box, kLine);
    c.Outlined(Box({64, 48}, {46, 10}, 5), Tint(box, 0.15f), kLine, Shade(box, 0.72f));
    // The ribbon strips have the same half heights as the box and the lid, 32 and 10, so they stop
    // at their edges and leave the outlines visible.
    c.Fill(Box({64, 84}, {8, 32}), ribbon);
    c.Fill(Box({64, 48}, {8, 10}), ribbon);
    // The knot comes last to cover the inner ends of both loops.
    c.Outlined(Circle({64, 36}, 7), ribbon, 3, Hex(0xD08A1C));
    return c;
}

}  // namespace

// These pictures use the kit's default edge check, so a drawing that touches its border makes the
// run fail. The order here is also their order on the contact sheet.
void MakeObjectPictures(Kit& kit) {
    kit.Picture("objects/apple", Apple());
    kit.Picture("objects/banana", Banana());
    kit.Picture("objects/cherries", Cherries());
    kit.Picture("objects/watermelon", Watermelon());
    kit.Picture("objects/cat_face", CatFace());
    kit.Picture("objects/dog_face", DogFace());
    kit.Picture("objects/fish", Fish());
    kit.Picture("objects/bird", Bird());
    kit.Picture("objects/sun", Sun());
    kit.Picture("objects/moon", Moon());
    kit.Picture("objects/cloud", Cloud());
    kit.Picture("objects/star", StarFace());
    kit.Picture("objects/house", House());
    kit.Picture("objects/tree", Tree());
    kit.Picture("objects/car", Car());
    kit.Picture("objects/gift_box", Gift());
}

}  // namespace ArtKit

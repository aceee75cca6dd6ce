/*
 * Each graphic becomes vertices in screen space, added to the mesh that the painter gives for its
 * texture. Pictures get that texture from the texture cache and labels from the text cache; an
 * image without a sprite goes in with a null texture. Shapes are laid out in the element's own
 * units, y up, and placed on the screen through an ElementSpace, while v counts from the texture's
 * top row and so runs the other way.
 */
#include "platform/desktop/sdl/UiPainter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiSystem.h"
#include "platform/desktop/sdl/MeshPainter.h"
#include "platform/desktop/sdl/RadialFill.h"
#include "platform/desktop/sdl/TextCache.h"
#include "platform/desktop/sdl/TextureCache.h"
#include "platform/desktop/sdl/TextureTiling.h"

namespace Desktop {
namespace {

using Engine::Vector2;

// An element's own space (units from its pivot) on the screen: transforms are affine, so three
// points place every other.
struct ElementSpace {
    // The pivot on the screen, and below it the screen distance covered by one unit along x and y.
    // The axes hold scale and rotation together: at 2 pixels per unit and a quarter turn
    // counterclockwise, axisX is (0, 2).
    Vector2 origin;
    Vector2 axisX;
    Vector2 axisY;

    // Both axes subtract origin, so origin must stay declared before them: members are initialised
    // in the order of declaration.
    explicit ElementSpace(Engine::UiElement& element)
        : origin(element.LocalToScreen({0.0f, 0.0f})),
          axisX(element.LocalToScreen({1.0f, 0.0f}) - origin),
          axisY(element.LocalToScreen({0.0f, 1.0f}) - origin) {}

    Vector2 At(Vector2 local) const { return origin + axisX * local.x + axisY * local.y; }
    // Mirrored elements do not count as aligned, since both axes must point the positive way.
    // PaintLabel relies on this when it rebuilds the box from its top-left corner.
    bool AxisAligned() const {
        return std::abs(axisX.y) < 1e-4f && std::abs(axisY.x) < 1e-4f && axisX.x > 0.0f && axisY.y > 0.0f;
    }
};

// Texture coordinates of a sprite's rectangle: u across, v from the top row.
struct UvRect {
    float uLeft = 0.0f;
    float uRight = 1.0f;
    float vBottom = 1.0f;
    float vTop = 0.0f;

    // fy counts upwards, so it goes from vBottom to vTop: with the defaults, fy 0.25 gives v 0.75.
    Vector2 At(float fx, float fy) const {
        return {uLeft + (uRight - uLeft) * fx, vBottom + (vTop - vBottom) * fy};
    }
};

UvRect SpriteUv(const Engine::Sprite& sprite) {
    const Engine::Texture* texture = sprite.GetTexture().get();
    // Without a usable size the sprite gets the whole texture, which also keeps the divisions
    // below from dividing by zero.
    if (texture == nullptr || texture->Width() <= 0 || texture->Height() <= 0) {
        return {};
    }
    const auto width = static_cast<float>(texture->Width());
    const auto height = static_cast<float>(texture->Height());
    const Engine::Rect pixels = sprite.PixelRect();  // from the texture's bottom-left
    // A 64 x 32 sprite at the bottom-left of a 128 x 128 texture gets u from 0 to 0.5, vBottom 1
    // and vTop 0.75.
    return {pixels.x / width, pixels.XMax() / width, 1.0f - pixels.y / height, 1.0f - pixels.YMax() / height};
}

LineAlignment LinesOf(Engine::TextAlignment alignment) {
    switch (alignment) {
        case Engine::TextAlignment::UpperLeft:
        case Engine::TextAlignment::MiddleLeft:
        case Engine::TextAlignment::LowerLeft:
            return LineAlignment::Left;
        case Engine::TextAlignment::UpperRight:
        case Engine::TextAlignment::MiddleRight:
        case Engine::TextAlignment::LowerRight:
            return LineAlignment::Right;
        // UpperCenter and LowerCenter end up here; their row is left to RowOf.
        default:
            return LineAlignment::Center;
    }
}

// -1 bottom, 0 middle, 1 top.
int RowOf(Engine::TextAlignment alignment) {
    switch (alignment) {
        case Engine::TextAlignment::UpperLeft:
        case Engine::TextAlignment::UpperCenter:
        case Engine::TextAlignment::UpperRight:
            return 1;
        case Engine::TextAlignment::LowerLeft:
        case Engine::TextAlignment::LowerCenter:
        case Engine::TextAlignment::LowerRight:
            return -1;
        default:
            return 0;
    }
}

}  // namespace

void UiPainter::Paint(Engine::UiSystem& ui) {
    for (Engine::Graphic* graphic : ui.DrawOrder()) {
        Paint(*graphic);
    }
}

void UiPainter::Paint(Engine::Graphic& graphic) {
    // Checked before any cache is asked, so an invisible graphic causes no upload and no text
    // rendering, and its text may age out of the cache.
    if (graphic.EffectiveColor().a <= 0.0f) {
        return;
    }
    // A graphic of another kind passes through all three casts and draws nothing.
    if (auto* image = dynamic_cast<Engine::Image*>(&graphic)) {
        PaintImage(*image);
    } else if (auto* raw = dynamic_cast<Engine::RawImage*>(&graphic)) {
        PaintRawImage(*raw);
    } else if (auto* label = dynamic_cast<Engine::TextLabel*>(&graphic)) {
        PaintLabel(*label);
    }
}

void UiPainter::PaintImage(Engine::Image& image) {
    // Stays null when there is no sprite or the sprite has no texture; the shape is then drawn in
    // the image's colour alone.
    SDL_Texture* texture = nullptr;
    UvRect uv;
    if (image.sprite != nullptr && image.sprite->GetTexture() != nullptr) {
        texture = textures_->Get(*image.sprite->GetTexture());
        if (texture == nullptr) {
            return;  // an empty or broken picture shows nothing
        }
        uv = SpriteUv(*image.sprite);
    }
    const ElementSpace space(image.Element());
    const Engine::Rect drawn = image.DrawLocalRect();
    const Engine::Color color = image.EffectiveColor();
    // Position and texture coordinate come from the same fractions, so a partly filled image shows
    // a part of its picture and does not squeeze the whole into less space.
    const auto corner = [&](float fx, float fy) {
        return Vertex{space.At({drawn.x + drawn.width * fx, drawn.y + drawn.height * fy}), color,
                      uv.At(fx, fy)};
    };
    Mesh& mesh = painter_->For(texture);
    if (image.imageType == Engine::ImageType::Filled && image.fillMethod == Engine::FillMethod::Radial) {
        // The outline is given in fractions of the drawn rectangle and joined to its middle as a
        // fan. Passing the points through corner stretches the shape with a rectangle that is not
        // square.
        std::vector<Vertex> ring;
        for (const Vector2 point :
             RadialFill::Outline(image.FillAmount(), image.fillOrigin, image.fillClockwise)) {
            ring.push_back(corner(point.x, point.y));
        }
        mesh.AddFan(corner(0.5f, 0.5f), ring);
        return;
    }
    // A visible part of x 0 and width 0.5 ends the quad at half the drawn width, with u halfway
    // between uLeft and uRight.
    const Engine::Rect part = image.VisibleFraction();
    if (part.width <= 0.0f || part.height <= 0.0f) {
        return;
    }
    // Corners go bottom-left, bottom-right, top-right, top-left, as in the other quads here.
    mesh.AddQuad({corner(part.x, part.y), corner(part.XMax(), part.y), corner(part.XMax(), part.YMax()),
                  corner(part.x, part.YMax())});
}

void UiPainter::PaintRawImage(Engine::RawImage& image) {
    SDL_Texture* texture = nullptr;
    // No texture still gives a coloured rectangle, whereas a texture that cannot be uploaded gives
    // nothing.
    if (const auto shown = image.ShownTexture()) {
        texture = textures_->Get(*shown);
        if (texture == nullptr) {
            return;
        }
    }
    const ElementSpace space(image.Element());
    const Engine::Rect rect = image.Element().LocalRect();
    const Engine::Color color = image.EffectiveColor();
    const auto at = [&](float fx, float fy) {
        return space.At({rect.x + rect.width * fx, rect.y + rect.height * fy});
    };
    Mesh& mesh = painter_->For(texture);
    // Scale 1 without offset is a single tile over the whole rectangle. With scale 2 across, two
    // quads meet at fraction 0.5, where u jumps from 1 back to 0.
    for (const TextureTile& tile : TextureTiling::Tiles(image.TextureScaleOffset())) {
        mesh.AddQuad({Vertex{at(tile.left, tile.bottom), color, {tile.uLeft, tile.vBottom}},
                      Vertex{at(tile.right, tile.bottom), color, {tile.uRight, tile.vBottom}},
                      Vertex{at(tile.right, tile.top), color, {tile.uRight, tile.vTop}},
                      Vertex{at(tile.left, tile.top), color, {tile.uLeft, tile.vTop}}});
    }
}

void UiPainter::PaintLabel(Engine::TextLabel& label) {
    if (label.text.empty()) {
        return;
    }
    const ElementSpace space(label.Element());
    // The lengths of the axes give the scale whatever the rotation.
    const float pixelsPerUnitX = space.axisX.Length();
    const float pixelsPerUnitY = space.axisY.Length();
    // Both scales are divisors below, and a font size that is not a number would pass through
    // clamp into lround.
    if (pixelsPerUnitX <= 1e-6f || pixelsPerUnitY <= 1e-6f || !std::isfinite(label.fontSize)) {
        return;
    }
    const Engine::Rect rect = label.Element().LocalRect();
    // Letters are rendered at their size on the screen: 20 units at 1.5 pixels per unit are 30
    // pixels. A size that rounds to 0 makes Get return nullptr.
    const int pixelSize =
        static_cast<int>(std::lround(std::clamp(label.fontSize * pixelsPerUnitY, 0.0f, 1024.0f)));
    // Rounded up so that the limit is never narrower than the rectangle: 150.3 pixels become 151.
    // A rectangle without width does not wrap.
    const int wrapWidth = rect.width > 0.0f ? static_cast<int>(std::ceil(rect.width * pixelsPerUnitX)) : 0;
    const RenderedText* rendered = texts_->Get(label.text, pixelSize, wrapWidth, LinesOf(label.alignment));
    if (rendered == nullptr) {
        return;
    }
    // The text's box in the element's units, placed by the alignment.
    const float width = static_cast<float>(rendered->width) / pixelsPerUnitX;
    // Back from pixels to units: 45 pixels at 1.5 per unit are 30 units high.
    const float height = static_cast<float>(rendered->height) / pixelsPerUnitY;
    // Centred text that is too wide sticks out equally on both sides: 120 units in a width of 100
    // start 10 left of the rectangle.
    float left = rect.x + (rect.width - width) / 2.0f;
    if (LinesOf(label.alignment) == LineAlignment::Left) {
        left = rect.x;
    } else if (LinesOf(label.alignment) == LineAlignment::Right) {
        left = rect.XMax() - width;
    }
    const int row = RowOf(label.alignment);
    const float bottom = row > 0   ? rect.YMax() - height
                         : row < 0 ? rect.y
                                   : rect.y + (rect.height - height) / 2.0f;
    std::array<Vector2, 4> corners{space.At({left, bottom}), space.At({left + width, bottom}),
                                   space.At({left + width, bottom + height}),
                                   space.At({left, bottom + height})};
    if (space.AxisAligned()) {
        // Whole pixels, one texel each: text stays crisp.
        const Vector2 topLeft{std::round(corners[3].x), std::round(corners[3].y)};
        // The size comes from the texture and not from the corners, so nothing is resampled. A
        // top-left corner at (10.4, 200.6) becomes (10, 201), and a 50 x 20 text then covers x 10
        // to 60 and y 181 to 201.
        const auto w = static_cast<float>(rendered->width);
        const auto h = static_cast<float>(rendered->height);
        corners = {Vector2{topLeft.x, topLeft.y - h}, Vector2{topLeft.x + w, topLeft.y - h},
                   Vector2{topLeft.x + w, topLeft.y}, topLeft};
    }
    const Engine::Color color = label.EffectiveColor();
    // The texture is white, so the vertex colour becomes the colour of the text. Its first row is
    // the top of the text, hence v 1 at the two bottom corners.
    painter_->For(rendered->texture)
        .AddQuad({Vertex{corners[0], color, {0.0f, 1.0f}}, Vertex{corners[1], color, {1.0f, 1.0f}},
                  Vertex{corners[2], color, {1.0f, 0.0f}}, Vertex{corners[3], color, {0.0f, 0.0f}}});
}

}  // namespace Desktop

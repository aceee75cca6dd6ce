#pragma once

#include "engine/core/math/Vector2.h"
#include "engine/ui/UiFwd.h"

namespace Desktop {

class MeshPainter;
class TextCache;
class TextureCache;

// Draws the UI over the world: every graphic of UiSystem::DrawOrder(), back to front, in its
// element's rectangle on the screen (rotation and scale of the transforms included), with its
// effective colour (state tint and group opacity applied). Images show their sprite and their
// fill (horizontal and vertical strips exactly, radial ones as a fan), raw images their texture
// with the material's "_Texture_ST", labels their text.
class UiPainter {
public:
    UiPainter(MeshPainter& painter, TextureCache& textures, TextCache& texts)
        : painter_(&painter), textures_(&textures), texts_(&texts) {}

    void Paint(Engine::UiSystem& ui);
    void Paint(Engine::Graphic& graphic);

private:
    void PaintImage(Engine::Image& image);
    void PaintRawImage(Engine::RawImage& image);
    void PaintLabel(Engine::TextLabel& label);

    MeshPainter* painter_;
    TextureCache* textures_;
    TextCache* texts_;
};

}  // namespace Desktop

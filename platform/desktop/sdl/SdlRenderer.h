#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/CoreFwd.h"
#include "engine/core/math/Vector2.h"
#include "engine/render/RenderFwd.h"
#include "engine/render/Renderer.h"
#include "platform/desktop/sdl/AdPainter.h"
#include "platform/desktop/sdl/FontFinder.h"
#include "platform/desktop/sdl/FontLibrary.h"
#include "platform/desktop/sdl/Letterbox.h"
#include "platform/desktop/sdl/MeshPainter.h"
#include "platform/desktop/sdl/TextCache.h"
#include "platform/desktop/sdl/TextureCache.h"
#include "platform/desktop/sdl/UiPainter.h"

namespace Desktop {

class SdlVideo;

// The engine's renderer on SDL: each frame it clears the output, letterboxes the game at its
// aspect ratio, fills the game's screen with the camera's background, draws the world's sprites
// and lines from the draw list (sprites as textured quads, lines as strips of triangles) and the
// UI over them, and the ad stand-in's full-screen ad over everything, then presents the frame. A
// frame can also be drawn without presenting it and written as a PNG.
class SdlRenderer final : public Engine::Renderer {
public:
    // Bars beside the game, when the window has another shape.
    static constexpr Engine::Color kBarColor{0.0f, 0.0f, 0.0f, 1.0f};

    SdlRenderer(Engine::World& world, std::shared_ptr<SdlVideo> video, std::vector<FontFile> fonts,
                Engine::Vector2 gameSize = {540.0f, 960.0f});
    ~SdlRenderer() override;

    void RenderWorld(const Engine::DrawList& list) override;
    // Draws the world and the UI into the frame without presenting it.
    void Draw(const Engine::DrawList& list);
    // Writes what is drawn so far as a PNG; false (logged) when it cannot.
    bool SavePng(const std::filesystem::path& file);
    // The next RenderWorld writes its frame to the file before presenting it.
    void CaptureNextFrame(std::filesystem::path file) { capture_ = std::move(file); }
    // Whether the last capture asked for was written (nothing while none was made).
    std::optional<bool> CaptureResult() const { return captureResult_; }

    // Fits the letterbox to the output as it is now.
    const Letterbox& UpdateLayout();
    const Letterbox& Layout() const { return letterbox_; }

    TextureCache& Textures() { return textures_; }
    TextCache& Texts() { return texts_; }
    FontLibrary& Fonts() { return fonts_; }
    std::size_t DrawCalls() const { return painter_.DrawCalls(); }

private:
    void DrawWorld(const Engine::DrawList& list);

    Engine::World* world_;
    std::shared_ptr<SdlVideo> video_;
    Letterbox letterbox_;
    TextureCache textures_;
    FontLibrary fonts_;
    TextCache texts_;
    MeshPainter painter_;
    UiPainter ui_;
    AdPainter ads_;
    std::optional<std::filesystem::path> capture_;
    std::optional<bool> captureResult_;
};

}  // namespace Desktop

/*
 * Turns a draw list into one finished frame on the shared SDL renderer and can save that frame as
 * a PNG. RenderWorld calls Draw, then writes a capture if one was requested, then presents. Draw
 * paints from back to front: bars, background, world, UI, full-screen ad. World and UI geometry
 * goes through one mesh painter, which has to be flushed before anything else draws or reads
 * pixels. The letterbox is refitted for each drawing and supplies both the viewport and the scale
 * of the world.
 */
#include "platform/desktop/sdl/SdlRenderer.h"

#include <SDL2/SDL.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ads/AdScreen.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/storage/WholeFile.h"
#include "engine/ui/UiSystem.h"
#include "platform/desktop/sdl/LineMesh.h"
#include "platform/desktop/sdl/SdlVideo.h"

namespace Desktop {
namespace {

using Engine::Vector2;

Uint8 ToByte(float channel) {
    // NaN is replaced first, because clamp would let it through and converting it to an integer is
    // undefined. Adding 0.5 rounds to the nearest value: 0.5 gives 128, and 1.0 gives 255.5, cut
    // to 255.
    return static_cast<Uint8>(std::clamp(std::isnan(channel) ? 0.0f : channel, 0.0f, 1.0f) * 255.0f + 0.5f);
}

void Fill(SDL_Renderer* renderer, Engine::Color color) {
    // Alpha is fixed at 255, so a background colour with a lower alpha still covers the bar colour
    // beneath it.
    SDL_SetRenderDrawColor(renderer, ToByte(color.r), ToByte(color.g), ToByte(color.b), 255);
    SDL_RenderFillRect(renderer, nullptr);
}

// The frame's pixels (SDL_PIXELFORMAT_RGBA32, rows from the top) as a PNG, with libpng's
// simplified interface (which reports errors by its return value); empty with the reason in `error`.
std::vector<std::uint8_t> EncodePng(const SDL_Surface& frame, std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(frame.w);
    image.height = static_cast<png_uint_32>(frame.h);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    std::vector<std::uint8_t> png;
    // The first call only measures and the second writes into the buffer of that size. libpng
    // counts the row stride in components, which are single bytes here, so SDL's pitch in bytes
    // fits unchanged.
    if (png_image_write_get_memory_size(image, size, 0, frame.pixels, frame.pitch, nullptr) != 0) {
        png.resize(size);
        if (png_image_write_to_memory(&image, png.data(), &size, 0, frame.pixels, frame.pitch, nullptr) !=
            0) {
            png.resize(size);
            return png;
        }
    }
    error = image.message;
    png_image_free(&image);
    return {};
}

// World units to the game's screen pixels, as Camera::WorldToScreen counts them.
struct WorldToScreen {
    Vector2 eye;
    float pixelsPerUnit;
    Vector2 centre;

    // The eye lands on the centre of the screen. Nothing is flipped here: a larger world y gives a
    // larger screen y.
    Vector2 operator()(Vector2 world) const { return (world - eye) * pixelsPerUnit + centre; }
};

}  // namespace

// Members are built in the order the header declares them, and later ones take references to
// earlier ones, as texts_ does to fonts_. Since video_ is declared before the caches, their
// textures are freed while the SDL renderer still exists. Keep that order when adding fields.
SdlRenderer::SdlRenderer(Engine::World& world, std::shared_ptr<SdlVideo> video, std::vector<FontFile> fonts,
                         Engine::Vector2 gameSize)
    : world_(&world),
      video_(std::move(video)),
      letterbox_(gameSize),
      textures_(video_->Renderer()),
      fonts_(std::move(fonts)),
      texts_(video_->Renderer(), fonts_),
      painter_(video_->Renderer()),
      ui_(painter_, textures_, texts_),
      ads_(video_->Renderer(), texts_) {
    SDL_SetRenderDrawBlendMode(video_->Renderer(), SDL_BLENDMODE_BLEND);
    UpdateLayout();
}

SdlRenderer::~SdlRenderer() = default;

const Letterbox& SdlRenderer::UpdateLayout() {
    // Both sizes are needed because they differ on high-DPI screens: a window 540 points wide may
    // have an output of 1080 pixels. The returned reference follows later updates.
    letterbox_.Update(video_->WindowSize(), video_->OutputSize());
    return letterbox_;
}

void SdlRenderer::RenderWorld(const Engine::DrawList& list) {
    Draw(list);
    // Must happen before Present, after which the back buffer's contents are undefined. Clearing
    // the request makes it good for one frame, while the result stays readable until the next
    // capture.
    if (capture_) {
        captureResult_ = SavePng(*capture_);
        capture_.reset();
    }
    video_->Present();
}

void SdlRenderer::Draw(const Engine::DrawList& list) {
    SDL_Renderer* renderer = video_->Renderer();
    const PixelRect viewport = UpdateLayout().Viewport();
    SDL_RenderSetViewport(renderer, nullptr);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, ToByte(kBarColor.r), ToByte(kBarColor.g), ToByte(kBarColor.b), 255);
    SDL_RenderClear(renderer);

    const SDL_Rect game{viewport.x, viewport.y, viewport.width, viewport.height};
    SDL_RenderSetViewport(renderer, &game);
    // SDL counts the clip rectangle from the viewport's corner, so it starts at 0,0 even when the
    // viewport itself starts at, say, x 270.
    const SDL_Rect clip{0, 0, viewport.width, viewport.height};
    SDL_RenderSetClipRect(renderer, &clip);
    painter_.SetViewport(viewport);
    // Without a camera the game's area gets the bar colour and DrawWorld draws nothing, but the UI
    // and an ad still appear.
    Fill(renderer, list.camera ? list.camera->background : kBarColor);
    DrawWorld(list);
    if (Engine::UiSystem* ui = world_->GetSystem<Engine::UiSystem>()) {
        ui_.Paint(*ui);
    }
    // The ad painter draws without this mesh painter, so geometry still queued here would
    // otherwise land on top of the ad.
    painter_.Flush();
    if (const Engine::AdScreen* screen = Engine::Platform::Of(*world_).Ads().Screen()) {
        if (const auto ad = screen->FullScreenAdShown()) {
            ads_.Paint(*ad, viewport.width, viewport.height);
        }
    }
    // Runs after the UI and the ad have fetched their texts, so those count as used in this frame.
    // Each Draw ages the cache by one frame, even one made only for a screenshot.
    texts_.EndFrame();
}

void SdlRenderer::DrawWorld(const Engine::DrawList& list) {
    if (!list.camera) {
        return;
    }
    const Vector2 screen = letterbox_.ScreenSize();
    // A half height of zero or less would divide by zero or turn the picture over, so 1 is used
    // instead.
    const float halfHeight = list.camera->halfHeight > 0.0f ? list.camera->halfHeight : 1.0f;
    // On a 540 by 960 screen a half height of 5 gives 960 / 10 = 96 pixels per unit. With the eye
    // at the origin, world point (1, 2) becomes (96 + 270, 192 + 480) = (366, 672).
    const WorldToScreen toScreen{list.camera->position.XY(), screen.y / (2.0f * halfHeight), screen / 2.0f};
    // Items are handed to the painter in list order, so the list decides what covers what.
    for (const Engine::DrawItem& item : list.items) {
        if (const auto* sprite = std::get_if<Engine::SpriteDraw>(&item.shape)) {
            SDL_Texture* texture = nullptr;
            Vector2 uvMin{0.0f, 0.0f};
            Vector2 uvMax{1.0f, 1.0f};
            if (sprite->texture != nullptr) {
                texture = textures_.Get(*sprite->texture);
                // A sprite whose texture cannot be had is left out, whereas one that names no
                // texture is drawn as a plain coloured quad.
                if (texture == nullptr) {
                    continue;
                }
                const auto width = static_cast<float>(sprite->texture->Width());
                const auto height = static_cast<float>(sprite->texture->Height());
                const Engine::Rect& source = sprite->sourceRect;  // pixels from the top-left
                // In a 256 by 128 texture, a source from (64, 32) to (128, 64) gives uvMin (0.25,
                // 0.25) and uvMax (0.5, 0.5).
                uvMin = {source.x / width, source.y / height};
                uvMax = {source.XMax() / width, source.YMax() / height};
            }
            // Corners: the texture rectangle's bottom-left, bottom-right, top-right, top-left.
            const std::array<Vector2, 4> uv{Vector2{uvMin.x, uvMax.y}, uvMax, Vector2{uvMax.x, uvMin.y},
                                            uvMin};
            std::array<Vertex, 4> corners;
            // The sprite's corners must come in the same order as uv, or the picture is turned or
            // mirrored.
            for (std::size_t i = 0; i < corners.size(); ++i) {
                corners[i] = {toScreen(sprite->corners[i]), sprite->color, uv[i]};
            }
            painter_.For(texture).AddQuad(corners);
        } else if (const auto* line = std::get_if<Engine::LineDraw>(&item.shape)) {
            std::vector<Vector2> points;
            points.reserve(line->points.size());
            for (const Engine::Vector3& point : line->points) {
                points.push_back(toScreen(point.XY()));
            }
            LineMesh::Append(painter_.For(nullptr), points, line->startWidth * toScreen.pixelsPerUnit,
                             line->endWidth * toScreen.pixelsPerUnit, line->startColor, line->endColor);
        }
    }
}

bool SdlRenderer::SavePng(const std::filesystem::path& file) {
    // Geometry still waiting in the painter would be missing from the pixels read next.
    painter_.Flush();
    const SdlSurfacePtr pixels = video_->ReadPixels();
    // ReadPixels has already logged the reason.
    if (!pixels) {
        return false;
    }
    std::string error;
    const std::vector<std::uint8_t> png = EncodePng(*pixels, error);
    if (png.empty()) {
        Engine::Log::Error("the screenshot cannot be encoded: " + error, file.string());
        return false;
    }
    if (const auto failure = Engine::WholeFile::Write(file, png)) {
        Engine::Log::Error("the screenshot cannot be written: " + failure->error.message(), file.string());
        return false;
    }
    Engine::Log::Notice("screenshot written", file.string());
    return true;
}

}  // namespace Desktop

#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Rect.h"
#include "engine/render/RenderFwd.h"
#include "platform/headless/HeadlessBackEnd.h"

namespace App::ScreenshotCheck {

// What the programs that check a run's screenshot share: the PNG read back, and a scene of the
// content laid out headless on the same screen, so that its objects tell where to look.
class ContentScreen {
public:
    explicit ContentScreen(const std::filesystem::path& content);

    // The screenshot, or null with `error` saying why it cannot be read.
    static std::shared_ptr<Engine::Texture> ReadShot(const std::filesystem::path& path, std::string* error);

    // Opens the scene; false when the content has no such scene.
    bool Load(const std::string& scene);
    // True when the shot has the headless screen's size.
    static bool HasScreenSize(const Engine::Texture& shot);
    // The pixel x across and y up from the bottom-left corner, as the engine counts the screen.
    static Engine::Color At(const Engine::Texture& shot, int x, int y);
    // Pixels of the screen rectangle (clipped to the shot) within `tolerance` of the colour, and
    // the pixels looked at.
    struct InkCount {
        int ink = 0;
        int pixels = 0;
    };
    static InkCount CountNear(const Engine::Texture& shot, const Engine::Rect& rect, Engine::Color ink,
                              float tolerance);
    static bool Near(Engine::Color a, Engine::Color b, float tolerance);

    Engine::World& World() { return *world_; }

private:
    std::unique_ptr<Engine::World> world_;
    Headless::HeadlessBackEnd backEnd_;
};

}  // namespace App::ScreenshotCheck

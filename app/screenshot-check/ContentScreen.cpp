/*
 * Lays out a scene from a content folder on scripted platform doubles and samples screenshot
 * pixels, so that a picture can be compared with where the scene's objects sit. The constructor
 * builds the world and points its assets and scene catalog at the folder, which has to happen
 * before Load can find a scene by name. The pixel helpers are static and need no world: a shot
 * decoded by ReadShot goes to CountNear, which reads it through At and judges each pixel with
 * Near.
 */
#include "app/screenshot-check/ContentScreen.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/platform-doubles/ScriptedBackEnd.h"
#include "engine/platform/Platform.h"
#include "engine/render/Texture.h"
#include "engine/scene/AssetStore.h"
#include "engine/scene/SceneCatalog.h"
#include "engine/services/StandardServices.h"

namespace App::ScreenshotCheck {
namespace {

std::unique_ptr<Engine::World> MakeWorld(const std::filesystem::path& content) {
    auto world = std::make_unique<Engine::World>(Headless::HeadlessBackEnd::MakeClock());
    // The scene is only laid out: the scripted doubles stand in for the device.
    Engine::Platform::InstallBackEnd(*world, &Engine::ScriptedBackEnd::Make);
    world->Folders().SetBuiltIn(content);
    Engine::StandardServices::Install(*world);
    return world;
}

}  // namespace

// world_ is declared before backEnd_, so it is already built and furnished when backEnd_ takes a
// reference to it; swapping the two members would break this.
ContentScreen::ContentScreen(const std::filesystem::path& content)
    : world_(MakeWorld(content)), backEnd_(*world_) {
    Engine::AssetStore::Of(*world_).SetRoot(content);
    Engine::SceneCatalog::Of(*world_).RegisterFolder();
}

std::shared_ptr<Engine::Texture> ContentScreen::ReadShot(const std::filesystem::path& path,
                                                         std::string* error) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    return Engine::Texture::Decode(bytes, error);
}

bool ContentScreen::Load(const std::string& scene) {
    if (!world_->HasScene(scene)) {
        return false;
    }
    world_->LoadSceneNow(scene);
    return true;
}

bool ContentScreen::HasScreenSize(const Engine::Texture& shot) {
    return shot.Width() == static_cast<int>(Headless::HeadlessBackEnd::kScreenSize.x) &&
           shot.Height() == static_cast<int>(Headless::HeadlessBackEnd::kScreenSize.y);
}

Engine::Color ContentScreen::At(const Engine::Texture& shot, int x, int y) {
    // The shot's rows run from the top.
    return shot.PixelAt(x, shot.Height() - 1 - y);
}

// Channels are compared one by one, limits included, and alpha plays no part.
bool ContentScreen::Near(Engine::Color a, Engine::Color b, float tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

ContentScreen::InkCount ContentScreen::CountNear(const Engine::Texture& shot, const Engine::Rect& rect,
                                                 Engine::Color ink, float tolerance) {
    InkCount count;
    // Edges are cut to whole numbers and the far edge is left out: a rectangle from 10.7 to 15.7
    // covers rows 10 to 14. One wholly outside the shot gives 0 pixels, so check that before
    // dividing by the count.
    const int top = std::min(shot.Height(), static_cast<int>(rect.YMax()));
    const int right = std::min(shot.Width(), static_cast<int>(rect.XMax()));
    for (int y = std::max(0, static_cast<int>(rect.y)); y < top; ++y) {
        for (int x = std::max(0, static_cast<int>(rect.x)); x < right; ++x) {
            ++count.pixels;
            count.ink += Near(At(shot, x, y), ink, tolerance) ? 1 : 0;
        }
    }
    return count;
}

}  // namespace App::ScreenshotCheck

// Checks that a screenshot of a level shows its objective text: the level scene is laid out
// headless on the same screen, and inside the objective label's rectangle the screenshot must
// hold pixels of the label's ink colour (some, not a filled block).
//
//   objective-screenshot-check CONTENT-FOLDER SCREENSHOT.png SCENE [LABEL-OBJECT]
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "engine/scene/AssetStore.h"
#include "engine/scene/SceneCatalog.h"
#include "engine/services/StandardServices.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiElement.h"
#include "platform/headless/HeadlessBackEnd.h"

namespace {

std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool Near(Engine::Color a, Engine::Color b) {
    constexpr float kTolerance = 0.2f;
    return std::abs(a.r - b.r) <= kTolerance && std::abs(a.g - b.g) <= kTolerance &&
           std::abs(a.b - b.b) <= kTolerance;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::fprintf(
            stderr, "usage: objective-screenshot-check CONTENT-FOLDER SCREENSHOT.png SCENE [LABEL-OBJECT]\n");
        return 2;
    }
    const std::string labelName = argc == 5 ? argv[4] : "Objective";
    std::string error;
    const auto shot = Engine::Texture::Decode(ReadFile(argv[2]), &error);
    if (!shot) {
        std::fprintf(stderr, "objective-screenshot-check: %s: %s\n", argv[2], error.c_str());
        return 1;
    }

    Engine::World world(Headless::HeadlessBackEnd::MakeClock());
    world.Folders().SetBuiltIn(argv[1]);
    Engine::StandardServices::Install(world);
    Headless::HeadlessBackEnd backEnd(world);
    Engine::AssetStore::Of(world).SetRoot(argv[1]);
    Engine::SceneCatalog::Of(world).RegisterFolder();
    if (!world.HasScene(argv[3])) {
        std::fprintf(stderr, "objective-screenshot-check: no scene %s\n", argv[3]);
        return 1;
    }
    world.LoadSceneNow(argv[3]);
    world.RunFrame();

    const Engine::TextLabel* label = nullptr;
    for (const Engine::TextLabel* candidate : world.FindComponents<Engine::TextLabel>()) {
        if (candidate->Object().Name() == labelName) {
            label = candidate;
        }
    }
    Engine::UiElement* element =
        label != nullptr ? label->Object().GetComponent<Engine::UiElement>() : nullptr;
    if (element == nullptr) {
        std::printf("FAILED: the scene %s has no label object \"%s\"\n", argv[3], labelName.c_str());
        return 1;
    }
    if (shot->Width() != static_cast<int>(Headless::HeadlessBackEnd::kScreenSize.x) ||
        shot->Height() != static_cast<int>(Headless::HeadlessBackEnd::kScreenSize.y)) {
        std::printf("FAILED: the screenshot is %d x %d\n", shot->Width(), shot->Height());
        return 1;
    }
    const Engine::Rect rect = element->ScreenRect();
    int ink = 0;
    int pixels = 0;
    for (int y = std::max(0, static_cast<int>(rect.y));
         y < std::min(shot->Height(), static_cast<int>(rect.YMax())); ++y) {
        for (int x = std::max(0, static_cast<int>(rect.x));
             x < std::min(shot->Width(), static_cast<int>(rect.XMax())); ++x) {
            ++pixels;
            // The screenshot's rows run from the top; the screen's y from the bottom.
            ink += Near(shot->PixelAt(x, shot->Height() - 1 - y), label->color) ? 1 : 0;
        }
    }
    const bool shown = pixels > 0 && ink * 200 >= pixels && ink * 2 <= pixels;
    std::printf("%s: %d of %d pixels of the \"%s\" label's rectangle in its ink colour\n",
                shown ? "ok" : "FAILED", ink, pixels, labelName.c_str());
    return shown ? 0 : 1;
}

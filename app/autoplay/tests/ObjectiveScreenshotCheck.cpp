// Checks that a screenshot of a level shows its objective text: the level scene is laid out
// headless on the same screen, and inside the objective label's rectangle the screenshot must
// hold pixels of the label's ink colour (some, not a filled block).
//
//   objective-screenshot-check CONTENT-FOLDER SCREENSHOT.png SCENE [LABEL-OBJECT]
#include <cstdio>
#include <string>

#include "app/screenshot-check/ContentScreen.h"
#include "engine/EngineTypes.h"
#include "engine/core/SceneObject.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/render/Texture.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiElement.h"
#include "game/GameTypes.h"

using App::ScreenshotCheck::ContentScreen;

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::fprintf(
            stderr, "usage: objective-screenshot-check CONTENT-FOLDER SCREENSHOT.png SCENE [LABEL-OBJECT]\n");
        return 2;
    }
    const std::string labelName = argc == 5 ? argv[4] : "Objective";
    std::string error;
    const auto shot = ContentScreen::ReadShot(argv[2], &error);
    if (!shot) {
        std::fprintf(stderr, "objective-screenshot-check: %s: %s\n", argv[2], error.c_str());
        return 1;
    }

    Engine::RegisterEngineTypes(Engine::TypeRegistry::Instance());
    RegisterGameTypes(Engine::TypeRegistry::Instance());
    ContentScreen screen(argv[1]);
    Engine::World& world = screen.World();
    if (!screen.Load(argv[3])) {
        std::fprintf(stderr, "objective-screenshot-check: no scene %s\n", argv[3]);
        return 1;
    }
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
    if (!ContentScreen::HasScreenSize(*shot)) {
        std::printf("FAILED: the screenshot is %d x %d\n", shot->Width(), shot->Height());
        return 1;
    }
    const auto [ink, pixels] = ContentScreen::CountNear(*shot, element->ScreenRect(), label->color, 0.2f);
    const bool shown = pixels > 0 && ink * 200 >= pixels && ink * 2 <= pixels;
    std::printf("%s: %d of %d pixels of the \"%s\" label's rectangle in its ink colour\n",
                shown ? "ok" : "FAILED", ink, pixels, labelName.c_str());
    return shown ? 0 : 1;
}

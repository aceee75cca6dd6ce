// Draws the first level's lose moment and win celebration offscreen, the way a player reaches them
// (taps of a finger), writes each as a PNG and checks what it must show:
//   lose.png  "Oops! Try again" in the banner's ink, and the wrong mark drawn where the car was tapped;
//   win.png   the praise in its ink on the win card, and sparkles of the burst in several colours.
//
//   moment-screenshots CONTENT-FOLDER OUT-FOLDER
//
// Sections:
//   the director   a component that taps, shoots and checks at given frames
//   the checks     what each shot must show
//   main           the world as the program builds it, on SDL's offscreen driver
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/autoplay/Finger.h"
#include "app/screenshot-check/ContentScreen.h"
#include "engine/EngineTypes.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/platform-doubles/ScriptedBackEnd.h"
#include "engine/platform/Platform.h"
#include "engine/render/Texture.h"
#include "engine/scene/AssetStore.h"
#include "engine/scene/SceneCatalog.h"
#include "engine/services/StandardServices.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiElement.h"
#include "game/GameTypes.h"
#include "platform/desktop/sdl/SdlBackEnd.h"
#include "platform/headless/HeadlessBackEnd.h"

namespace fs = std::filesystem;
using App::ScreenshotCheck::ContentScreen;

namespace {

// ---- the director ----

// Runs its steps at their frames (counted from the level's start), then asks the program to end.
class Director : public Engine::Component {
public:
    std::map<int, std::function<void()>> steps;
    bool ok = true;

protected:
    void OnFrame() override {
        if (auto step = steps.find(++frame_); step != steps.end()) {
            step->second();
        }
        if (steps.empty() || frame_ >= steps.rbegin()->first) {
            GetWorld().RequestQuit();
        }
    }

private:
    int frame_ = 0;
};

Engine::SceneObject* Find(Engine::World& world, const std::string& top, const std::string& path = "") {
    Engine::SceneObject* root = world.FindObject(top);
    if (root == nullptr || path.empty()) {
        return root;
    }
    Engine::Transform* found = root->GetTransform().Find(path);
    return found != nullptr ? &found->Object() : nullptr;
}

// ---- the checks ----

bool Report(bool shown, const std::string& what) {
    std::printf("%s: %s\n", shown ? "ok" : "FAILED", what.c_str());
    return shown;
}

std::shared_ptr<Engine::Texture> Shoot(Desktop::SdlBackEnd& backEnd, const fs::path& file) {
    std::string error;
    if (!backEnd.SaveScreenshot(file)) {
        return nullptr;
    }
    return ContentScreen::ReadShot(file, &error);
}

// Some of the label's rectangle is in its ink (text is drawn there), not all of it (no filled block).
bool ShowsText(const Engine::Texture& shot, Engine::SceneObject* object, const std::string& name) {
    Engine::TextLabel* label = object != nullptr ? object->GetComponent<Engine::TextLabel>() : nullptr;
    if (label == nullptr) {
        return Report(false, "no label " + name);
    }
    const Engine::Rect rect = object->GetComponent<Engine::UiElement>()->ScreenRect();
    const auto [ink, pixels] = ContentScreen::CountNear(shot, rect, label->color, 0.2f);
    return Report(pixels > 0 && ink * 200 >= pixels && ink * 2 <= pixels,
                  name + " \"" + label->Text() + "\": " + std::to_string(ink) + " of " +
                      std::to_string(pixels) + " pixels in its ink");
}

// Pixels of the rectangle that differ from the same place in the earlier shot.
int Changed(const Engine::Texture& before, const Engine::Texture& after, const Engine::Rect& rect) {
    int changed = 0;
    for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.YMax()); ++y) {
        for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.XMax()); ++x) {
            if (x >= 0 && y >= 0 && x < after.Width() && y < after.Height() &&
                !ContentScreen::Near(ContentScreen::At(before, x, y), ContentScreen::At(after, x, y), 0.1f)) {
                ++changed;
            }
        }
    }
    return changed;
}

void CheckLose(Engine::World& world, Desktop::SdlBackEnd& backEnd, const fs::path& out, Director& director,
               const Engine::Texture& before, Engine::Vector2 tapped) {
    const auto shot = Shoot(backEnd, out / "lose.png");
    if (!shot) {
        director.ok = Report(false, "no lose screenshot");
        return;
    }
    director.ok &= ShowsText(*shot, Find(world, "HUD", "Lose Moment/Banner/Oops"), "the lose banner");
    Engine::SceneObject* mark = Find(world, "HUD", "Lose Moment/Wrong Mark");
    if (mark == nullptr || !mark->ActiveInHierarchy()) {
        director.ok = Report(false, "the wrong mark is not shown");
        return;
    }
    const Engine::Rect rect = mark->GetComponent<Engine::UiElement>()->ScreenRect();
    const int changed = Changed(before, *shot, rect);
    const int pixels = static_cast<int>(rect.width * rect.height);
    director.ok &= Report(rect.Contains(tapped) && changed * 4 >= pixels,
                          "the wrong mark over the tapped car: " + std::to_string(changed) + " of " +
                              std::to_string(pixels) + " pixels drawn anew");
}

void CheckWin(Engine::World& world, Desktop::SdlBackEnd& backEnd, const fs::path& out, Director& director) {
    const auto shot = Shoot(backEnd, out / "win.png");
    if (!shot) {
        director.ok = Report(false, "no win screenshot");
        return;
    }
    director.ok &= ShowsText(*shot, Find(world, "HUD", "Win Screen/Card/Praise"), "the praise");
    Engine::SceneObject* burst = Find(world, "HUD", "Win Screen/Card/Burst");
    int coloured = 0;
    int pieces = 0;
    if (burst != nullptr) {
        for (Engine::Transform* child : burst->GetTransform().Children()) {
            const auto* image = child->Object().GetComponent<Engine::Image>();
            if (image == nullptr || !child->Object().ActiveInHierarchy()) {
                continue;
            }
            ++pieces;
            const Engine::Rect rect = child->Object().GetComponent<Engine::UiElement>()->ScreenRect();
            const auto [ink, pixels] = ContentScreen::CountNear(*shot, rect, image->color, 0.25f);
            coloured += ink * 10 >= pixels && pixels > 0 ? 1 : 0;
        }
    }
    director.ok &= Report(pieces > 0 && coloured * 2 >= pieces, "the burst: " + std::to_string(coloured) +
                                                                    " of " + std::to_string(pieces) +
                                                                    " sparkles drawn in their colour");
}

// The frames of each plan, from the level's start.
constexpr int kFirstTap = 30;
constexpr int kTapGap = 12;
// The lose moment is faded in after 0.2 s; shot halfway through its pause.
constexpr int kLoseShot = kFirstTap + 2 + 40;
// The win panel shows 1 s after the win; shot 0.35 s later, the burst in full flight.
constexpr int kWinShot = kFirstTap + 2 * kTapGap + 2 + 60 + 21;

void PlanLose(Engine::World& world, Desktop::SdlBackEnd& backEnd, const fs::path& out, Director& director,
              Autoplay::Finger& finger) {
    auto before = std::make_shared<std::shared_ptr<Engine::Texture>>();
    auto tapped = std::make_shared<Engine::Vector2>();
    director.steps[kFirstTap - 1] = [&, before] { *before = Shoot(backEnd, out / "before-lose.png"); };
    director.steps[kFirstTap] = [&, tapped] {
        if (const auto point = finger.PressPointOf(*Find(world, "Car"))) {
            *tapped = *point;
            finger.Down(*point);
        }
    };
    director.steps[kFirstTap + 2] = [&finger] { finger.Up(); };
    director.steps[kLoseShot] = [&, before, tapped] {
        if (*before) {
            CheckLose(world, backEnd, out, director, **before, *tapped);
        } else {
            director.ok = Report(false, "no screenshot before the tap");
        }
    };
}

void PlanWin(Engine::World& world, Desktop::SdlBackEnd& backEnd, const fs::path& out, Director& director,
             Autoplay::Finger& finger) {
    int frame = kFirstTap;
    for (const char* fruit : {"Apple", "Banana", "Cherries"}) {
        director.steps[frame] = [&world, &finger, fruit] {
            if (const auto point = finger.PressPointOf(*Find(world, fruit))) {
                finger.Down(*point);
            }
        };
        director.steps[frame + 2] = [&finger] { finger.Up(); };
        frame += kTapGap;
    }
    director.steps[kWinShot] = [&] { CheckWin(world, backEnd, out, director); };
}

// ---- main ----

bool Play(const fs::path& content, const fs::path& out, bool lose) {
    Engine::World world(Headless::HeadlessBackEnd::MakeClock());
    Engine::Platform::InstallBackEnd(world, &Engine::ScriptedBackEnd::Make);
    world.Folders().SetBuiltIn(content);
    world.Folders().SetPersistent(out / (lose ? "data-lose" : "data-win"));
    Engine::StandardServices::Install(world);
    auto backEnd = Desktop::SdlBackEnd::Open({.sound = false});
    if (!backEnd) {
        return Report(false, "SDL cannot draw here");
    }
    backEnd->Attach(world);
    Engine::AssetStore::Of(world).SetRoot(content);
    Engine::SceneCatalog::Of(world).RegisterFolder();
    world.LoadSceneNow("Level1");
    Director& director = world.CreateObject("Director").AddComponent<Director>();
    Autoplay::Finger finger(world);
    if (lose) {
        PlanLose(world, *backEnd, out, director, finger);
    } else {
        PlanWin(world, *backEnd, out, director, finger);
    }
    backEnd->Run(std::nullopt);
    return director.ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: moment-screenshots CONTENT-FOLDER OUT-FOLDER\n");
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine::Log::SetStandardErrorEnabled(false);
    Engine::RegisterEngineTypes(Engine::TypeRegistry::Instance());
    RegisterGameTypes(Engine::TypeRegistry::Instance());
    fs::create_directories(argv[2]);
    const bool lost = Play(argv[1], argv[2], true);
    const bool won = Play(argv[1], argv[2], false);
    return lost && won ? 0 : 1;
}

// Checks a screenshot of the demo scene against the scene itself: the demo is set up headless on
// the same screen and run for the same number of frames, and the pixels where it puts a sprite,
// a filled bar and the greeting labels must show them.
//
//   demo-screenshot-check CONTENT-FOLDER SCREENSHOT.png FRAMES
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/demo/DemoTypes.h"
#include "app/screenshot-check/ContentScreen.h"
#include "engine/EngineTypes.h"
#include "engine/core/Log.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiElement.h"

namespace {

using App::ScreenshotCheck::ContentScreen;
using Engine::Color;
using Engine::Vector2;

// Reads pixels from one screenshot, prints a result line for each expectation and counts those
// that fail. ExpectColor reports through Expect, as main does directly, so failures_ decides the
// exit code.
class Checker {
public:
    // Only the address of the texture is kept, so it must outlive the checker. In main the
    // screenshot is declared first and is therefore destroyed later.
    explicit Checker(const Engine::Texture& shot) : shot_(&shot) {}

    Color At(int x, int y) const { return ContentScreen::At(*shot_, x, y); }

    // A failure is counted but does not stop the run, so one run can report several mismatches.
    void Expect(bool ok, const std::string& what) {
        std::printf("%s: %s\n", ok ? "ok" : "FAILED", what.c_str());
        failures_ += ok ? 0 : 1;
    }

    // Channels from 0 to 1 are scaled to 0 to 255 and rounded, so 0.5 prints as 128. Alpha is left
    // out.
    static std::string Describe(Color c) {
        return "(" + std::to_string(std::lround(c.r * 255)) + ", " + std::to_string(std::lround(c.g * 255)) +
               ", " + std::to_string(std::lround(c.b * 255)) + ")";
    }

    void ExpectColor(Vector2 screen, Color wanted, const std::string& what) {
        // Rounding down picks the pixel that contains the point: 412.7 becomes 412. A plain cast
        // would turn -0.5 into 0, a pixel inside the picture, where floor gives -1.
        const int x = static_cast<int>(std::floor(screen.x));
        const int y = static_cast<int>(std::floor(screen.y));
        const Color seen = At(x, y);
        Expect(ContentScreen::Near(seen, wanted, 6.0f / 255.0f),
               what + " at (" + std::to_string(x) + ", " + std::to_string(y) + "): " + Describe(seen) +
                   ", wanted " + Describe(wanted));
    }

    // Pixels in the rectangle close to the colour.
    int CountNear(const Engine::Rect& rect, Color ink) const {
        // The tolerance of 0.25 is about ten times the one in ExpectColor (6/255, about 0.024),
        // because the edges of drawn letters blend with what is behind them.
        return ContentScreen::CountNear(*shot_, rect, ink, 0.25f).ink;
    }

    int Failures() const { return failures_; }

private:
    const Engine::Texture* shot_;
    int failures_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    long long frames = 0;
    // The argument count is tested first, since argv[3] may be read only when it was given.
    if (argc != 4 || std::from_chars(argv[3], argv[3] + std::char_traits<char>::length(argv[3]), frames).ec !=
                         std::errc{}) {
        std::fprintf(stderr, "usage: demo-screenshot-check CONTENT-FOLDER SCREENSHOT.png FRAMES\n");
        return 2;
    }
    std::string error;
    const auto shot = ContentScreen::ReadShot(argv[2], &error);
    if (!shot) {
        std::fprintf(stderr, "demo-screenshot-check: %s: %s\n", argv[2], error.c_str());
        return 1;
    }

    // Both sets of types must be registered before the scene loads, because scene data refers to
    // them.
    Engine::RegisterEngineTypes(Engine::TypeRegistry::Instance());
    Demo::RegisterDemoTypes(Engine::TypeRegistry::Instance());
    ContentScreen screen(argv[1]);
    Engine::World& world = screen.World();
    screen.Load("Demo");
    // The positions and the fill amount read below are those after the last of these frames.
    for (long long i = 0; i < frames; ++i) {
        world.RunFrame();
    }

    Checker check(*shot);
    check.Expect(ContentScreen::HasScreenSize(*shot), "the screenshot is " + std::to_string(shot->Width()) +
                                                          " x " + std::to_string(shot->Height()));
    // The later checks turn scene positions into pixel coordinates, which would point at the wrong
    // places in a picture of another size, so the run ends here.
    if (check.Failures() > 0) {
        return 1;
    }

    // A sprite's colour where it stands.
    Engine::Camera* camera = Engine::Camera::Main(world);
    Engine::SceneObject* sun = world.FindObject("Sun");
    if (camera != nullptr && sun != nullptr) {
        check.ExpectColor(camera->WorldToScreen(sun->GetTransform().Position()),
                          sun->GetComponent<Engine::SpriteRenderer>()->color,
                          "the sun's colour at its centre");
    } else {
        // A missing object counts as a failure, so renaming it in the scene cannot make this check
        // pass unnoticed.
        check.Expect(false, "the demo has a camera and a sun");
    }

    // The fill boundary of the progress bar: fill colour before it, the track's after it.
    Engine::SceneObject* fill = world.FindObject("Progress Fill");
    Engine::SceneObject* track = world.FindObject("Progress Track");
    if (fill != nullptr && track != nullptr) {
        auto& bar = *fill->GetComponent<Engine::Image>();
        const Engine::Rect rect = bar.ScreenRect();
        // The rectangle is taken as the whole bar, filled from the left. With x 100, width 200 and
        // a fill of 0.25 the boundary is at 150, and the colours are read at 147 and 153, clear of
        // the edge itself.
        const float boundary = rect.x + bar.FillAmount() * rect.width;
        const float middle = rect.y + rect.height / 2.0f;
        check.ExpectColor({boundary - 3.0f, middle}, bar.EffectiveColor(),
                          "the progress fill before its end");
        check.ExpectColor({boundary + 3.0f, middle}, track->GetComponent<Engine::Image>()->EffectiveColor(),
                          "the progress track after the fill's end");
    } else {
        check.Expect(false, "the demo has a progress bar");
    }

    // Text pixels where each greeting is, and none on the empty corner of the card.
    for (const char* name : {"Hello", "Hola", "Konnichiwa", "Nihao"}) {
        Engine::SceneObject* object = world.FindObject(name);
        if (object == nullptr) {
            check.Expect(false, std::string("the demo has the label ") + name);
            continue;
        }
        auto& label = *object->GetComponent<Engine::TextLabel>();
        // The label's own effective colour is the ink looked for, so a change of text colour in
        // the scene needs no change here.
        const int ink = check.CountNear(label.ScreenRect(), label.EffectiveColor());
        check.Expect(ink >= 40, "\"" + label.text + "\" shows " + std::to_string(ink) + " pixels of text");
    }
    if (Engine::SceneObject* card = world.FindObject("Card")) {
        const Engine::Rect rect = card->GetComponent<Engine::UiElement>()->ScreenRect();
        // The sample keeps 12 pixels away from the card's edges. A card with x 100 and YMax 500 is
        // sampled from 112 to 152 across and from 470 to 488 in y.
        const Engine::Rect corner{rect.x + 12.0f, rect.YMax() - 30.0f, 40.0f, 18.0f};
        const Color navy = world.FindObject("Hello")->GetComponent<Engine::TextLabel>()->EffectiveColor();
        check.Expect(check.CountNear(corner, navy) == 0, "the empty corner of the card shows no text");
    }
    return check.Failures() == 0 ? 0 : 1;
}

/*
 * SDL events are filled in by hand and given straight to the pump; the tests then read the
 * engine's touches, the lifecycle's pause state and the pump's request to leave. Events reach the
 * touch list when the world steps, so a step has to come between handling and reading. Several
 * events handled before one step fall into the same frame, which some of the tests use on purpose.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/Input.h"
#include "engine/testing/TestWorld.h"
#include "platform/desktop/sdl/EventPump.h"
#include "platform/desktop/sdl/Letterbox.h"
#include "platform/headless/AppLifecycle.h"

namespace Desktop {
namespace {

// Writes down the application hooks it hears.
class PauseRecorder : public Engine::Component {
public:
    std::vector<std::string> heard;

protected:
    void OnAppPaused(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
};

// `which` names the mouse; SDL_TOUCH_MOUSEID there marks an event that SDL derived from a touch.
// Positions are in window points, y down.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.which = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// SDL gives finger positions as fractions of the window, 0 to 1 with y down, unlike the points of
// the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event Window(SDL_WindowEventID what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(what);
    return event;
}

// A window of 540 x 960 points drawing 1080 x 1920 pixels (high DPI), the game filling it.
class EventPumpTest : public ::testing::Test {
protected:
    EventPumpTest() {
        // Each point is 2 pixels both ways, the factor behind the expected positions below.
        layout.Update({540, 960}, {1080, 1920});
        test.Step();  // the recorder starts, so it hears the application hooks
    }

    // Each call runs one frame, so calling it twice also moves the touches on to their next phase.
    std::vector<Engine::Touch> Touches() {
        test.Step();
        return input.Touches();
    }

    // Members are built in this order and use the ones above them: the world comes from test, the
    // input from the world, and the pump from input and lifecycle.
    Engine::Testing::TestWorld test;
    Engine::World& world = test.GetWorld();
    Engine::Input& input = Engine::Input::Of(world);
    PauseRecorder& recorder = world.CreateObject("Recorder").AddComponent<PauseRecorder>();
    Headless::AppLifecycle lifecycle{world};
    EventPump pump{input, lifecycle};
    Letterbox layout;
};

TEST_F(EventPumpTest, TheLeftMouseButtonIsTouchZeroOnTheGamesScreenYUp) {
    pump.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 135, 240), layout);
    auto touches = Touches();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].id, 0);
    EXPECT_EQ(touches[0].phase, Engine::TouchPhase::Began);
    // x is 135 * 2 = 270 and y is 1920 - 240 * 2 = 1440.
    EXPECT_EQ(touches[0].position, (Engine::Vector2{270, 1440}));  // pixels, from the bottom

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 145;
    motion.motion.y = 240;
    pump.Handle(motion, layout);
    touches = Touches();
    EXPECT_EQ(touches[0].phase, Engine::TouchPhase::Moved);
    // 10 points to the right are 20 pixels.
    EXPECT_EQ(touches[0].deltaPosition, (Engine::Vector2{20, 0}));

    pump.Handle(MouseButton(SDL_MOUSEBUTTONUP, 145, 240), layout);
    EXPECT_EQ(Touches()[0].phase, Engine::TouchPhase::Ended);
    // Mouse events that SDL makes from touches are left to the touch events.
    pump.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID), layout);
    // Empty for two reasons: the ended touch is gone after its last frame, and the press made from
    // a touch was ignored.
    EXPECT_TRUE(Touches().empty());
}

TEST_F(EventPumpTest, AFullScreenAdTakesThePressesAndAClickGoesToItsClose) {
    bool adShown = true;
    int closes = 0;
    // The first function tells whether the ad is up, the second is what a click on it calls.
    pump.SetOverlay([&] { return adShown; }, [&] { ++closes; });
    pump.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 135, 240), layout);
    pump.Handle(MouseButton(SDL_MOUSEBUTTONUP, 135, 240), layout);
    pump.Handle(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f), layout);
    pump.Handle(Finger(SDL_FINGERUP, 5, 0.5f, 0.5f), layout);
    EXPECT_TRUE(Touches().empty());
    // One for the mouse click and one for the finger tap; a press and its release count once
    // together.
    EXPECT_EQ(closes, 2);

    // A press that began on the game before the ad came ends on the game.
    adShown = false;
    pump.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 135, 240), layout);
    adShown = true;
    pump.Handle(MouseButton(SDL_MOUSEBUTTONUP, 135, 240), layout);
    EXPECT_EQ(Touches().size(), 1u);
    // Still the two from before: this release did not count as a click on the ad.
    EXPECT_EQ(closes, 2);
}

TEST_F(EventPumpTest, FingersAreTouchesFromOneOnWithTheirOwnIds) {
    // SDL's finger ids are arbitrary numbers; the engine's are handed out in order of arrival,
    // from 1 because 0 is the mouse.
    pump.Handle(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f), layout);
    pump.Handle(Finger(SDL_FINGERDOWN, 12, 0.0f, 1.0f), layout);
    auto touches = Touches();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].id, 1);
    // x is 0.5 * 1080 = 540 and y is (1 - 0.25) * 1920 = 1440.
    EXPECT_EQ(touches[0].position, (Engine::Vector2{540, 1440}));
    EXPECT_EQ(touches[1].id, 2);
    EXPECT_EQ(touches[1].position, (Engine::Vector2{0, 0}));

    pump.Handle(Finger(SDL_FINGERUP, 77, 0.5f, 0.25f), layout);
    // Two frames are needed, because the end of a touch is reported in a frame of its own before
    // the touch disappears.
    Touches();
    Touches();  // the lifted finger is gone
    pump.Handle(Finger(SDL_FINGERDOWN, 99, 0.1f, 0.1f), layout);
    touches = Touches();
    ASSERT_EQ(touches.size(), 2u);
    // Finger 12 is still down and holds id 2, so the new finger gets 1, yet it stands second in
    // the list.
    EXPECT_EQ(touches[1].id, 1);  // the free id is used again
}

TEST_F(EventPumpTest, LeavingTheWindowPausesOnceReleasingTouchesAndComingBackResumes) {
    pump.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 100), layout);
    // Losing the focus and being minimised are two reasons to be away, but they make a single
    // pause.
    pump.Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST), layout);
    pump.Handle(Window(SDL_WINDOWEVENT_MINIMIZED), layout);
    EXPECT_TRUE(lifecycle.Paused());
    const auto touches = Touches();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].phase, Engine::TouchPhase::Began);  // a tap within one frame still begins
    // The release caused by the pause was held back for one frame so that the press could be seen
    // first.
    EXPECT_EQ(Touches()[0].phase, Engine::TouchPhase::Ended);

    pump.Handle(Window(SDL_WINDOWEVENT_FOCUS_GAINED), layout);  // still minimised
    EXPECT_TRUE(lifecycle.Paused());
    pump.Handle(Window(SDL_WINDOWEVENT_RESTORED), layout);
    EXPECT_FALSE(lifecycle.Paused());
    // Four window events, but one call each way.
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"pause", "resume"}));
    EXPECT_FALSE(pump.LeaveRequested());
}

TEST_F(EventPumpTest, ClosingTheWindowEscapeOrQuittingAsksToLeave) {
    std::vector<SDL_Event> leaving(3);
    leaving[0] = Window(SDL_WINDOWEVENT_CLOSE);
    leaving[1].type = SDL_KEYDOWN;
    leaving[1].key.keysym.sym = SDLK_ESCAPE;
    leaving[2].type = SDL_QUIT;
    for (const SDL_Event& event : leaving) {
        // A new pump for each event, so that a request made by one cannot hide that the next makes
        // none.
        EventPump fresh(input, lifecycle);
        SDL_Event other{};
        // An ordinary key first, to show that it is Escape and not just any key that asks to
        // leave.
        other.type = SDL_KEYDOWN;
        other.key.keysym.sym = SDLK_SPACE;
        fresh.Handle(other, layout);
        EXPECT_FALSE(fresh.LeaveRequested());
        fresh.Handle(event, layout);
        EXPECT_TRUE(fresh.LeaveRequested()) << event.type;
    }
    EXPECT_TRUE(recorder.heard.empty());  // leaving is the back end's to finish, with the hooks
}

}  // namespace
}  // namespace Desktop

/*
 * Waits a limited number of frames for the skip button to become pressable, taps it, then closes
 * finished ads frame after frame until the task is ended from outside.
 */
#include "app/autoplay/LevelSkipper.h"

#include <memory>
#include <utility>

#include "app/autoplay/Controls.h"
#include "app/autoplay/Finger.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/tasks/Waits.h"
#include "game/screens/rewarded/SkipLevelButton.h"

namespace Autoplay {

Engine::Task LevelSkipper::Skip(Finger& finger, Engine::World& world, std::shared_ptr<bool> pressed) {
    const Engine::Handle<UI::SkipLevelButton> button = world.FindComponent<UI::SkipLevelButton>();
    for (int frame = 0; frame < kReadyFrames && button && !Controls::Pressable(*button); ++frame) {
        co_await Engine::NextFrame();
    }
    // The wait above also ends when the button has gone or the frames have run out, so both
    // conditions are tested again.
    if (!button || !Controls::Pressable(*button)) {
        Engine::Log::Error("autoplay: no rewarded video to skip the level with: it is played instead",
                           world.ActiveSceneName());
        co_return;
    }
    *pressed = true;
    // The flag is set before this tap because nothing after it returns to report the press.
    co_await finger.TapButton(button);
    // The video plays; the game loads the next level once it has paid, which ends this task.
    for (;;) {
        Controls::CloseFinishedAd(world);
        co_await Engine::NextFrame();
    }
}

}  // namespace Autoplay

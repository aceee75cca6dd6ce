#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/autoplay/Finger.h"
#include "engine/core/CoreFwd.h"
#include "engine/core/Handle.h"
#include "engine/core/tasks/Task.h"
#include "engine/core/tasks/TaskHandle.h"

class MiniGameManager;

namespace UI {
class ButtonBase;
}

namespace Autoplay {

class SceneLoads;

// Plays the game from where it stands to its end: every level scene that comes up is played by
// its solver through the finger (or skipped, every skipEvery-th level), the win screen is
// continued, and one line per level is printed, then the scene the game ended on. At the start of
// each level the store is visited first when the wallet can buy a background. A level lost, or
// neither won nor lost within the frame budget, ends the run; a level whose solver retries is
// played again after each loss, up to `maxAttempts` (one log line per retry), and its line counts
// the frames of all its attempts.
class Autoplayer {
public:
    struct Options {
        // Frames a level (each attempt at it) may take to be decided, and then to leave its scene.
        std::int64_t levelFrameBudget = 3600;
        // Attempts at a level whose solver learns from a loss (the bottle's jump moment): after a
        // lost one the level's lose sequence reloads it and the solver tries its next candidate.
        std::int32_t maxAttempts = 20;
        // Frames without a level before the run counts the game as ended where it stands.
        std::int64_t idleFrameBudget = 3600;
        // A scene without a level that lasts this many frames is where the game ended.
        std::int64_t settleFrames = 30;
        // Where the lines go (one call per line, without the newline).
        std::function<void(const std::string&)> print;
        // The win screen's continue button; the game's win screen when not set.
        std::function<Engine::Handle<UI::ButtonBase>(Engine::World&)> continueButton;
        // Asks the world to quit once the run has ended.
        bool quitAtEnd = true;
        // Every level whose number is a multiple of this is skipped through the skip button and a
        // rewarded video (0: none is).
        std::int32_t skipEvery = 0;
    };

    struct LevelResult {
        std::int32_t number = 0;
        std::string id;
        bool won = false;
        bool skipped = false;
        std::int64_t frames = 0;
        std::int32_t coins = 0;
    };

    Autoplayer(Engine::World& world, Options options);
    ~Autoplayer();
    Autoplayer(const Autoplayer&) = delete;
    Autoplayer& operator=(const Autoplayer&) = delete;

    // Starts playing from the scene on screen.
    void Start();

    bool Ended() const { return ended_; }
    // Every level played was won or skipped and the game has no level left to play.
    bool Succeeded() const;
    const std::vector<LevelResult>& Results() const { return results_; }
    const std::string& EndScene() const { return endScene_; }

    // The line printed for a level.
    static std::string Line(const LevelResult& result);

private:
    enum class Outcome { Open, Won, Lost };

    Engine::Task Play();
    Engine::Task PlayLevel(Engine::Handle<MiniGameManager> manager);
    // Plays one attempt at the level until it is decided, its scene changes or the budget ends,
    // and leaves the verdict in `outcome`. The first attempt visits the store and may skip.
    Engine::Task PlayAttempt(Engine::Handle<MiniGameManager> manager, std::int32_t number,
                             std::int32_t attempt, std::shared_ptr<Outcome> outcome,
                             std::shared_ptr<bool> skipping);
    // After a lost attempt: waits for the lose sequence to reload the level and returns its fresh
    // manager, or none when no reload came within the budget.
    Engine::Task AwaitReload(std::uint64_t scene, std::shared_ptr<Engine::Handle<MiniGameManager>> fresh);
    // Starts what decides the level: the skip when it is due (the level's solver when no video
    // comes for it), else the solver; false when there is no solver for the level.
    bool Decide(const Engine::Handle<MiniGameManager>& manager, std::int32_t number, std::int32_t attempt,
                std::shared_ptr<bool> skipping);
    Engine::Task DecideLevel(Engine::Handle<MiniGameManager> manager, bool skip, std::int32_t attempt,
                             std::shared_ptr<bool> skipping);
    Engine::Task LeaveWinScreen(std::uint64_t scene);
    void End();
    std::int32_t Coins() const;
    std::int64_t Frame() const;

    Engine::World* world_;
    Options options_;
    Finger finger_;
    SceneLoads* loads_;
    Engine::TaskHandle play_;
    Engine::TaskHandle solver_;
    std::vector<LevelResult> results_;
    bool failed_ = false;
    bool ended_ = false;
    std::string endScene_;
};

}  // namespace Autoplay

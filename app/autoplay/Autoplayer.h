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
// each level the store is visited first when the wallet can buy a background. A lost level whose
// lose sequence reloads it is played again (one log line per retry, the frames of every attempt in
// its line), up to the attempts of the options; a level still lost, or neither won nor lost within
// the frame budget, ends the run.
class Autoplayer {
public:
    struct Options {
        // Frames a level may take to be decided, and then to leave its scene.
        std::int64_t levelFrameBudget = 3600;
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
        // Plays of a level, its reloads after a loss included, before the run counts it lost.
        std::int32_t attempts = 20;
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
    // One play of the level's scene, until it is decided, leaves its scene or runs out of frames.
    Engine::Task PlayAttempt(Engine::Handle<MiniGameManager> manager, const LevelResult& result, int attempt,
                             std::shared_ptr<bool> skipping, Outcome& ended);
    // Waits for the scene that the lose sequence loads again and takes its manager (none without).
    Engine::Task Reloaded(std::uint64_t scene, Engine::Handle<MiniGameManager>& manager);
    // Starts what decides the level: the skip when it is due (the level's solver when no video
    // comes for it), else the solver; false when there is no solver for the level.
    bool Decide(const Engine::Handle<MiniGameManager>& manager, std::int32_t number, int attempt,
                std::shared_ptr<bool> skipping);
    Engine::Task DecideLevel(Engine::Handle<MiniGameManager> manager, bool skip, int attempt,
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

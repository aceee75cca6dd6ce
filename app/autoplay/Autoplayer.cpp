/*
 * Plays the game level by level with a simulated finger and records a result for each level. Play
 * waits for a scene with a MiniGameManager and hands it to PlayLevel, which repeats PlayAttempt
 * across reloads, then leaves the win screen and prints the result. During an attempt two tasks
 * run side by side: solver_ moves the finger while the play task watches for a verdict, a scene
 * change or the end of the frame budget. The load count tells one scene from the next, and failed_
 * ends the run.
 */
#include "app/autoplay/Autoplayer.h"

#include <utility>

#include "app/autoplay/Controls.h"
#include "app/autoplay/LevelSkipper.h"
#include "app/autoplay/LevelSolver.h"
#include "app/autoplay/SceneLoads.h"
#include "app/autoplay/StoreShopper.h"
#include "app/autoplay/WinScreen.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/tasks/Waits.h"
#include "engine/storage/Settings.h"
#include "game/level-flow/GameApplication.h"
#include "game/level-flow/MiniGameManager.h"
#include "game/level-flow/PlayerWallet.h"
#include "game/screens/ButtonBase.h"

namespace Autoplay {
namespace {

using Engine::Handle;
using Engine::Task;

// Presses of the continue button before the autoplay stops pressing it.
constexpr int kContinuePresses = 3;

}  // namespace

// Fills in the two callbacks left empty, so the other methods can call them without a test.
Autoplayer::Autoplayer(Engine::World& world, Options options)
    : world_(&world), options_(std::move(options)), finger_(world), loads_(&SceneLoads::Of(world)) {
    if (!options_.print) {
        options_.print = [](const std::string& line) { Engine::Log::Info(line); };
    }
    if (!options_.continueButton) {
        options_.continueButton = &WinScreen::ContinueButton;
    }
}

// Both tasks use this object and its finger, so they stop first; lifting the finger last means
// neither can press it again.
Autoplayer::~Autoplayer() {
    solver_.Stop();
    play_.Stop();
    finger_.Up();
}

void Autoplayer::Start() {
    play_ = world_->StartTask(Play());
}

// Ending is not enough: failed runs go through End too, so failed_ and the game's own position are
// checked as well.
bool Autoplayer::Succeeded() const {
    const GameApplication* game = GameApplication::Instance();
    return ended_ && !failed_ && game != nullptr && game->IsAtEndLevel();
}

// Gives, for example, "level 7 abc won 320 frames 45 coins". Skipped is tested before won.
std::string Autoplayer::Line(const LevelResult& result) {
    const char* outcome = result.skipped ? " skipped " : result.won ? " won " : " lost ";
    return "level " + std::to_string(result.number) + " " + result.id + outcome +
           std::to_string(result.frames) + " frames " + std::to_string(result.coins) + " coins";
}

std::int64_t Autoplayer::Frame() const {
    return world_->GetTime().FrameCount();
}

// The stored balance: the wallet stores every change before it announces it.
std::int32_t Autoplayer::Coins() const {
    return world_->GetSettings().GetInt(Economy::PlayerWallet::COINS_ID);
}

void Autoplayer::End() {
    ended_ = true;
    endScene_ = world_->ActiveSceneName();
    options_.print("ended on " + endScene_);
    if (options_.quitAtEnd) {
        world_->RequestQuit();
    }
}

Task Autoplayer::Play() {
    // The run may end only after a load beyond this count, so a starting scene without a manager
    // is not taken for the end.
    const std::uint64_t firstScene = loads_->Count();
    std::uint64_t playedScene = 0;
    bool playedAny = false;
    std::int64_t idleSince = Frame();
    for (;;) {
        co_await Engine::NextFrame();
        MiniGameManager* manager = world_->FindComponent<MiniGameManager>();
        // Each scene is played once, told by its load count. playedAny covers the first level,
        // whose count could equal the initial 0.
        if (manager != nullptr && (!playedAny || loads_->Count() != playedScene)) {
            playedAny = true;
            playedScene = loads_->Count();
            const Handle<MiniGameManager> level(manager);
            co_await PlayLevel(level);
            if (failed_) {
                End();
                co_return;
            }
            idleSince = Frame();
            continue;
        }
        // A scene without a manager counts as the end only once enough frames have passed since
        // its load, which leaves a manager time to appear.
        const bool settled = Frame() - loads_->LastLoadFrame() >= options_.settleFrames;
        if (manager == nullptr && loads_->Count() != firstScene && settled) {
            End();
            co_return;
        }
        if (Frame() - idleSince > options_.idleFrameBudget) {
            Engine::Log::Error("autoplay: no level came up", world_->ActiveSceneName());
            failed_ = true;
            End();
            co_return;
        }
    }
}

Task Autoplayer::PlayLevel(Handle<MiniGameManager> manager) {
    LevelResult result;
    if (const GameApplication* game = GameApplication::Instance()) {
        result.number = game->GetLevelNumber();
        result.id = game->GetLevelName();
    } else {
        result.id = world_->ActiveSceneName();
    }
    std::uint64_t scene = loads_->Count();
    // Counted from the level's load, so the result's frames include lost attempts and reloads, but
    // not the win screen, which is left after the count is taken.
    const std::int64_t start = loads_->LastLoadFrame();
    // Shared, because the event handlers and the solver task hold these values as well as this
    // task.
    const auto outcome = std::make_shared<Outcome>(Outcome::Open);
    const auto skipping = std::make_shared<bool>(false);
    for (std::int32_t attempt = 0;; ++attempt) {
        co_await PlayAttempt(manager, result.number, attempt, outcome, skipping);
        // Only a lost attempt is repeated, not one that ran out of frames. With maxAttempts 3,
        // attempts 0, 1 and 2 are played, and the third loss stops here.
        if (*outcome != Outcome::Lost || !manager || !LevelSolver::Retries(*manager) ||
            attempt + 1 >= options_.maxAttempts) {
            break;
        }
        Engine::Log::Info(
            "autoplay: attempt " + std::to_string(attempt + 1) + " lost; the level reloads for the next",
            result.id);
        const auto fresh = std::make_shared<Handle<MiniGameManager>>();
        co_await AwaitReload(scene, fresh);
        if (!*fresh) {
            break;
        }
        // Manager and scene must change together: with the old count, LeaveWinScreen would take
        // the reload for the win screen having been left.
        manager = *fresh;
        scene = loads_->Count();
    }
    result.frames = Frame() - start;
    result.won = *outcome == Outcome::Won;
    // A scene change alone proves no skip; the skip must also have been under way and no verdict
    // reached.
    result.skipped = *skipping && *outcome == Outcome::Open && loads_->Count() != scene;
    if (result.skipped) {
        // The skip recorded the level and loaded the next one.
    } else if (result.won) {
        co_await LeaveWinScreen(scene);
        if (loads_->Count() == scene) {
            Engine::Log::Error("autoplay: the won level's scene did not lead on", result.id);
            failed_ = true;
        }
    } else {
        failed_ = true;
    }
    // Read after the win screen, so coins credited there are included.
    result.coins = Coins();
    results_.push_back(result);
    options_.print(Line(result));
}

// Plays one attempt and leaves its verdict in outcome; Open means that the budget ran out, the
// manager vanished or the scene changed first. The manager must be alive on entry.
Task Autoplayer::PlayAttempt(Handle<MiniGameManager> manager, std::int32_t number, std::int32_t attempt,
                             std::shared_ptr<Outcome> outcome, std::shared_ptr<bool> skipping) {
    const std::uint64_t scene = loads_->Count();
    *outcome = manager->finished ? Outcome::Lost : Outcome::Open;
    // The first verdict stands: a failure announced after a win changes nothing.
    const auto decide = [outcome](Outcome verdict) {
        if (*outcome == Outcome::Open) {
            *outcome = verdict;
        }
    };
    // Subscribed before the shopping, so that a verdict reached during it is not missed.
    manager->OnLevelCompleted.Subscribe([decide] { decide(Outcome::Won); });
    manager->OnLevelFailed.Subscribe([decide] { decide(Outcome::Lost); });
    if (attempt == 0) {
        co_await StoreShopper::Shop(finger_, *world_, options_.print);
    }
    // The shopping may have taken many frames, so the manager is tested again. A Lost set here
    // makes the wait below end at its first check.
    if (!manager || !Decide(manager, number, attempt, skipping)) {
        Engine::Log::Error("autoplay: no solver for this level's mini-game", world_->ActiveSceneName());
        *outcome = Outcome::Lost;
    }
    const std::int64_t start = attempt == 0 ? loads_->LastLoadFrame() : Frame();
    const auto over = [&] {
        return *outcome != Outcome::Open || !manager || loads_->Count() != scene ||
               Frame() - start > options_.levelFrameBudget;
    };
    co_await Engine::Until(over);
    // The solver may be in the middle of a drag; it is stopped before the finger is lifted so that
    // it cannot press again.
    solver_.Stop();
    finger_.Up();
}

// Waits for the load count to move past scene, for at most levelFrameBudget frames. If no reload
// comes or it has no manager, fresh stays empty and the caller gives up.
Task Autoplayer::AwaitReload(std::uint64_t scene, std::shared_ptr<Handle<MiniGameManager>> fresh) {
    const std::int64_t lostAt = Frame();
    const auto reloaded = [&] {
        return loads_->Count() != scene || Frame() - lostAt > options_.levelFrameBudget;
    };
    co_await Engine::Until(reloaded);
    // The fresh scene's manager is there from the next frame.
    co_await Engine::NextFrame();
    MiniGameManager* manager = world_->FindComponent<MiniGameManager>();
    if (loads_->Count() != scene && manager != nullptr) {
        *fresh = Handle<MiniGameManager>(manager);
    }
}

bool Autoplayer::Decide(const Handle<MiniGameManager>& manager, std::int32_t number, std::int32_t attempt,
                        std::shared_ptr<bool> skipping) {
    // With skipEvery 5, levels 5, 10 and 15 are skipped, on their first attempt only. Testing
    // skipEvery first avoids a division by zero, and number > 0 keeps out an unset number 0, which
    // would divide evenly.
    const bool skip =
        attempt == 0 && options_.skipEvery > 0 && number > 0 && number % options_.skipEvery == 0;
    // A level to be skipped needs no known solver.
    if (!skip && !LevelSolver::Knows(*manager)) {
        return false;
    }
    solver_ = world_->StartTask(DecideLevel(manager, skip, attempt, std::move(skipping)));
    return true;
}

Task Autoplayer::DecideLevel(Handle<MiniGameManager> manager, bool skip, std::int32_t attempt,
                             std::shared_ptr<bool> skipping) {
    if (skip) {
        co_await LevelSkipper::Skip(finger_, *world_, skipping);  // ends only when no video came
    }
    // Reached at once without a skip, or after a skip that came to nothing; the manager may have
    // gone during that wait.
    if (manager && LevelSolver::Knows(*manager)) {
        co_await LevelSolver::Solve(finger_, manager, attempt);
    }
}

// Presses the continue button until the load count changes or the budget is used up. The caller
// compares the count again to learn which it was.
Task Autoplayer::LeaveWinScreen(std::uint64_t scene) {
    const std::int64_t start = Frame();
    int presses = 0;
    while (loads_->Count() == scene && Frame() - start <= options_.levelFrameBudget) {
        Controls::CloseFinishedAd(*world_);
        const Handle<UI::ButtonBase> button = options_.continueButton(*world_);
        // The button is looked up afresh on each pass. After three presses the loop only waits for
        // the load.
        if (presses < kContinuePresses && button && Controls::Pressable(*button) &&
            finger_.PressPointOf(*button)) {
            ++presses;
            co_await finger_.TapButton(button);
        } else {
            // Without this wait a pass with nothing to press would never let a frame run.
            co_await Engine::NextFrame();
        }
    }
}

}  // namespace Autoplay

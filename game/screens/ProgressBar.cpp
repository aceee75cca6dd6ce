/*
 * Listens for the mini-game's progress event and slides an image's fill to the new share of the
 * target. lastProgress carries the previous value from one update to the next and is where each
 * slide starts.
 */
#include "game/screens/ProgressBar.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "game/level-flow/MiniGameManager.h"

namespace UI::Detail {
namespace {

// A level without a target has nothing left to do, so its bar is full (0 / 0 would fill it with
// NaN).
float Fraction(float progress, const MiniGameManager& manager) {
    if (manager.TargetProgress == 0) {
        return 1.0f;
    }
    // Progress 3 of 4 gives 0.75; progress 5 of 4 stays at 1.
    return std::clamp(progress / static_cast<float>(manager.TargetProgress), 0.0f, 1.0f);
}

}  // namespace

void ProgressBar::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<ProgressBar, Engine::Component>("ProgressBar")
        .Field("barFill", &ProgressBar::barFill)
        .Field("showOnlyOnProgressed", &ProgressBar::showOnlyOnProgressed)
        .Injected("miniGameManager", &ProgressBar::miniGameManager)
        .Field("lastProgress", &ProgressBar::lastProgress)
        .Method("OnProgressUpdated", &ProgressBar::OnProgressUpdated)
        .Method("SetFill", &ProgressBar::SetFill);
}

void ProgressBar::OnStart() {
    if (MiniGameManager* manager = miniGameManager.Get()) {
        manager->OnProgressUpdated.Subscribe(this, &ProgressBar::OnProgressUpdated);
    }
    // The subscription above stays in place while the object is hidden, and the first update shows
    // it again.
    if (showOnlyOnProgressed) {
        Object().SetActive(false);
    }
}

void ProgressBar::OnProgressUpdated() {
    SetFill();
    Object().SetActive(true);
}

void ProgressBar::SetFill() {
    Engine::Image* fill = barFill.Get();
    const MiniGameManager* manager = miniGameManager.Get();
    if (fill == nullptr || manager == nullptr) {
        return;
    }
    auto& tweens = Engine::TweenSystem::Of(GetWorld());
    // A slide still running would go on writing the fill against the new one.
    tweens.StopAll(*fill);
    // With a target of 4 and progress going from 1 to 2, the fill is set to 0.25 and then slides
    // to 0.5. This line needs the old lastProgress, so it must come before the assignment below.
    fill->SetFillAmount(Fraction(lastProgress, *manager));
    lastProgress = manager->currentProgress;
    tweens.FillAmount(*fill, Fraction(lastProgress, *manager), kSlideSeconds).SetEase(Engine::Ease::OutCubic);
}

}  // namespace UI::Detail

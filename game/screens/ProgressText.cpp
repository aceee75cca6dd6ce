/*
 * Writes the mini-game's progress into the label on its own object and fades that label in and out
 * on each update. OnStart writes the text without a fade, so the label has its content before the
 * first event arrives.
 */
#include "game/screens/ProgressText.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/TextLabel.h"
#include "game/level-flow/MiniGameManager.h"

namespace UI::Detail {

void ProgressText::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<ProgressText, Engine::Component>("ProgressText")
        .Injected("miniGameManager", &ProgressText::miniGameManager)
        .Method("OnProgressUpdated", &ProgressText::OnProgressUpdated);
}

std::string ProgressText::Format(float progress, int target) {
    // Progress that is not finite counts as 0. Raising a negative target to 0 keeps the clamp's
    // upper bound from falling below its lower one, which std::clamp requires.
    const float clamped =
        std::isfinite(progress) ? std::clamp(progress, 0.0f, static_cast<float>(std::max(target, 0))) : 0.0f;
    if (target == 1) {
        // A small allowance keeps 0.29 (stored as 0.28999...) at 29%.
        const int percent = static_cast<int>(std::floor(clamped * 100.0f + 1e-3f));
        return std::to_string(percent) + "%";
    }
    // Progress 2.7 of 5 reads "2/5", and 7 of 5 reads "5/5".
    return std::to_string(static_cast<int>(std::floor(clamped))) + "/" + std::to_string(target);
}

void ProgressText::OnStart() {
    progressText = Object().GetComponent<Engine::TextLabel>();
    ShowProgress();
    if (MiniGameManager* manager = miniGameManager.Get()) {
        manager->OnProgressUpdated.Subscribe(this, &ProgressText::OnProgressUpdated);
    }
}

void ProgressText::ShowProgress() {
    Engine::TextLabel* text = progressText.Get();
    const MiniGameManager* manager = miniGameManager.Get();
    if (text != nullptr && manager != nullptr) {
        text->SetText(Format(manager->currentProgress, manager->TargetProgress));
    }
}

void ProgressText::OnProgressUpdated() {
    ShowProgress();
    Engine::TextLabel* text = progressText.Get();
    if (text == nullptr) {
        return;
    }
    auto& tweens = Engine::TweenSystem::Of(GetWorld());
    // Ends the fades of an earlier update, so that two never drive the opacity at once.
    tweens.StopAll(*text);
    // The fade out starts half a second later, when the label may be gone, so the callback holds a
    // handle and checks it instead of keeping a pointer.
    const Engine::Handle<Engine::TextLabel> target = text;
    tweens.Opacity(*text, 1.0f, kFadeSeconds).OnComplete([target] {
        if (Engine::TextLabel* label = target.Get()) {
            Engine::TweenSystem::Of(label->GetWorld()).Opacity(*label, 0.0f, kFadeSeconds);
        }
    });
}

}  // namespace UI::Detail

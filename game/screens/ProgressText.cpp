#include "game/screens/ProgressText.h"

#include <array>
#include <charconv>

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
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), progress);
    return std::string(buffer.data(), result.ptr) + "/" + std::to_string(target);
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
    tweens.StopAll(*text);
    const Engine::Handle<Engine::TextLabel> target = text;
    tweens.Opacity(*text, 1.0f, kFadeSeconds).OnComplete([target] {
        if (Engine::TextLabel* label = target.Get()) {
            Engine::TweenSystem::Of(label->GetWorld()).Opacity(*label, 0.0f, kFadeSeconds);
        }
    });
}

}  // namespace UI::Detail

#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiFwd.h"

class MiniGameManager;

namespace UI::Detail {

// Shows the mini-game's progress as "progress/target" and flashes the text on each update: a fade
// in over half a second, then out over the next half.
class ProgressText : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    static constexpr double kFadeSeconds = 0.5;

    Engine::Handle<Engine::TextLabel> progressText;
    Engine::Handle<MiniGameManager> miniGameManager;

    void OnProgressUpdated();

    // "3/5", "2.5/4": the progress in its shortest decimal form, then the target.
    static std::string Format(float progress, int target);

protected:
    void OnStart() override;

private:
    void ShowProgress();
};

}  // namespace UI::Detail

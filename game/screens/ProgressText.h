#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiFwd.h"

class MiniGameManager;

namespace UI::Detail {

// Shows the mini-game's progress in whole steps ("2/5") or, for a level of one step, as a
// percentage ("37%"), and flashes the text on each update: a fade in over half a second, then
// out over the next half. A step is counted only once it is complete, so a gradual answer
// (scratching, filling) never shows a raw fraction.
class ProgressText : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    static constexpr double kFadeSeconds = 0.5;

    Engine::Handle<Engine::TextLabel> progressText;
    Engine::Handle<MiniGameManager> miniGameManager;

    void OnProgressUpdated();

    // "3/5" (completed steps of the target) or, with a target of 1, "37%" (rounded down, so only
    // a completed level reads "100%").
    static std::string Format(float progress, int target);

protected:
    void OnStart() override;

private:
    void ShowProgress();
};

}  // namespace UI::Detail

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiFwd.h"

class MiniGameManager;

namespace UI::Detail {

// Shows the mini-game's progress as a fill that slides from the previous progress to the new one
// on each update. With showOnlyOnProgressed the bar stays hidden until the first update.
class ProgressBar : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    static constexpr double kSlideSeconds = 0.5;

    Engine::Handle<Engine::Image> barFill;
    bool showOnlyOnProgressed = false;
    Engine::Handle<MiniGameManager> miniGameManager;
    float lastProgress = 0.0f;

    void OnProgressUpdated();
    void SetFill();

protected:
    void OnStart() override;
};

}  // namespace UI::Detail

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/AnimationFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/events/Event.h"

namespace InGame::CTB {

// The beard of a cut-the-beard level: quick taps on its collider (released within 0.2 s of the
// press) advance it through its stages, `tapsToProgress` taps each, until `targetStage` is
// reached; its animator shows the stage ("stage"), each tap ("tap") and the end ("win").
class BeardObject : public Engine::Component {
public:
    static constexpr const char* STAGE_INTEGER = "stage";
    static constexpr const char* WIN_BOOL = "win";
    static constexpr const char* TAP_TRIGGER = "tap";
    // A press held this long or longer is no tap.
    static constexpr double kTapSeconds = 0.2;

    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Event<> OnStageChanged;
    Engine::Event<> OnProgressed;
    Engine::Event<> OnStagesCompleted;
    Engine::Handle<Engine::Animator> stagesAnimator;
    std::int32_t targetStage = 0;
    std::int32_t tapsToProgress = 1;
    std::int32_t currentStage = 0;
    // Taps counted in the current stage.
    std::int32_t currentTapCount = 0;
    // Game time of the last press on the beard; kept in double so that a long session does not
    // blur the press length.
    double clickStartTime = 0.0;

    std::int32_t TargetStage() const { return targetStage; }
    std::int32_t TapsToProgress() const { return tapsToProgress; }
    std::int32_t CurrentStage() const { return currentStage; }

    // For the content validator: a beard without a stage to reach can never be cut.
    std::vector<std::string> ContentProblems() const;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnPressBegin() override;
    void OnPressEnd() override;

private:
    void Tap();

    // A press began on the beard, clear of the user interface, and has not ended yet: only its
    // release can be a tap.
    bool pressed_ = false;
};

}  // namespace InGame::CTB

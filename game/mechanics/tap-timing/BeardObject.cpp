/*
 * Turns short presses into taps and taps into stages. OnPressBegin decides whether a press counts
 * and stamps its time, OnPressEnd measures its length, and Tap does the counting, drives the
 * animator and raises the events. The animator is optional: without one, the counting and the
 * events still run.
 */
#include "game/mechanics/tap-timing/BeardObject.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/input/PressRouter.h"
#include "engine/physics/Collider.h"
#include "game/level-flow/answers/PointerOverUICheck.h"

namespace InGame::CTB {

void BeardObject::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<BeardObject, Engine::Component>("BeardObject")
        .Field("stagesAnimator", &BeardObject::stagesAnimator)
        .Field("targetStage", &BeardObject::targetStage)
        .Field("tapsToProgress", &BeardObject::tapsToProgress)
        .Field("currentStage", &BeardObject::currentStage)
        .Field("currentTapCount", &BeardObject::currentTapCount)
        .Field("clickStartTime", &BeardObject::clickStartTime)
        .Check(&BeardObject::ContentProblems);
}

std::vector<std::string> BeardObject::ContentProblems() const {
    if (targetStage < 1) {
        return {"targetStage is below 1: no tap ever cuts the beard and the level cannot be won"};
    }
    return {};
}

void BeardObject::OnCreate() {
    Engine::PressRouter::Of(GetWorld());  // presses reach colliders only through the router
}

void BeardObject::OnStart() {
    if (GetComponent<Engine::Collider>() == nullptr) {
        Engine::Log::Error("BeardObject has no 2D collider on its object: it is never pressed",
                           Object().Name());
    }
}

void BeardObject::OnPressBegin() {
    // Overwritten on each press, so one that starts over the user interface cannot become a tap,
    // wherever it is released.
    pressed_ = !PointerOverUICheck::IsPointerOverUIObject(GetWorld());
    if (pressed_) {
        clickStartTime = GetWorld().GetTime().GameTime();
    }
}

void BeardObject::OnPressEnd() {
    if (!pressed_) {
        return;
    }
    pressed_ = false;
    if (GetWorld().GetTime().GameTime() - clickStartTime < kTapSeconds) {
        Tap();
    }
}

void BeardObject::Tap() {
    Engine::Animator* animator = stagesAnimator.Get();
    // With targetStage 2 and tapsToProgress 3, OnProgressed is raised six times: tap 3 leads to
    // stage 1 and tap 6 to stage 2. Taps after that raise nothing.
    if (currentStage < targetStage) {
        ++currentTapCount;
        OnProgressed.Raise();
        if (animator != nullptr) {
            animator->SetTrigger(TAP_TRIGGER);
        }
    }
    // The last stage leaves currentTapCount at its final value, so the stage test is what stops a
    // later tap from advancing past targetStage.
    if (currentTapCount < tapsToProgress || currentStage >= targetStage) {
        return;
    }
    ++currentStage;
    if (animator != nullptr) {
        animator->SetInteger(STAGE_INTEGER, currentStage);
    }
    OnStageChanged.Raise();
    // OnStageChanged has already been raised for this stage, so on the last one listeners hear it
    // before OnStagesCompleted.
    if (currentStage == targetStage) {
        if (animator != nullptr) {
            animator->SetBool(WIN_BOOL, true);
        }
        OnStagesCompleted.Raise();
    } else {
        currentTapCount = 0;
    }
}

}  // namespace InGame::CTB

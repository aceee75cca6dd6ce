/*
 * Measures how far a finger moves during a press and turns that distance into progress. A press
 * opens the measuring and stores a starting point, each frame adds the distance from the last
 * sample, and the release stops it. Progress survives the release, so several strokes add up until
 * the target is reached and the answer is submitted.
 */
#include "game/level-flow/answers/ScratchablePuzzleAnswer.h"

#include <algorithm>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/input/PressRouter.h"
#include "game/level-flow/answers/PointerOverUICheck.h"
#include "game/meta/InputManager.h"

void ScratchablePuzzleAnswer::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<ScratchablePuzzleAnswer, PuzzleAnswer>("ScratchablePuzzleAnswer")
        .Injected("input", &ScratchablePuzzleAnswer::input)
        .Field("scratchTarget", &ScratchablePuzzleAnswer::scratchTarget)
        .Field("scratchProgress", &ScratchablePuzzleAnswer::scratchProgress)
        .Field("scratching", &ScratchablePuzzleAnswer::scratching)
        .Field("lastPosition", &ScratchablePuzzleAnswer::lastPosition);
}

void ScratchablePuzzleAnswer::OnCreate() {
    Engine::PressRouter::Of(GetWorld());  // presses reach colliders only through the router
}

void ScratchablePuzzleAnswer::OnStart() {
    if (!input) {
        Engine::Log::Error("ScratchablePuzzleAnswer has no input manager: it cannot follow the finger",
                           Object().Name());
    }
    if (!answerAnimator) {
        Engine::Log::Error("ScratchablePuzzleAnswer has no answer animator: the scratch is not shown",
                           Object().Name());
    }
}

void ScratchablePuzzleAnswer::OnPressBegin() {
    // A press that lands on an interface element never starts a scratch, even if the finger then
    // slides off it.
    if (PointerOverUICheck::IsPointerOverUIObject(GetWorld())) {
        return;
    }
    scratching = true;
    // Restarting the sample here keeps the gap between the last stroke and this one from counting
    // as travel.
    lastPosition = TouchPosition();
}

void ScratchablePuzzleAnswer::OnPressEnd() {
    scratching = false;
}

void ScratchablePuzzleAnswer::OnFrame() {
    // Once the target is reached this test ends all further work, which keeps the submission
    // single. It also turns away a target of 0 before the division below.
    if (!scratching || !(scratchProgress < scratchTarget)) {
        return;
    }
    const Engine::Vector2 position = TouchPosition();
    // On a screen 540 pixels wide, a move of 10 pixels counts as 10 * 1080 / 540 = 20 units, so
    // the same share of the width gives the same travel.
    const float travelled = (position - lastPosition).Length() * kReferenceWidth / ScreenWidth();
    // Capping at the target makes the last value exactly equal to it, which the equality test
    // below depends on.
    scratchProgress = std::min(scratchTarget, scratchProgress + travelled);
    const float share = scratchProgress / scratchTarget;
    if (Engine::Animator* animator = answerAnimator.Get()) {
        animator->SetFloat(std::string(SCRATCH_FLOAT_KEY), share);
    }
    lastPosition = position;
    // A finger held still raises no progress event.
    if (travelled > 0.0f) {
        SetNormalizedProgress(share);
        OnProgressed.Raise();
    }
    if (scratchProgress == scratchTarget) {
        SubmitAnswer(true);
    }
}

Engine::Vector2 ScratchablePuzzleAnswer::TouchPosition() const {
    const GameInput::InputManager* manager = input.Get();
    // Without a manager every sample is the same zero point, so no travel builds up.
    return manager != nullptr ? manager->TouchScreenPosition() : Engine::Vector2{};
}

float ScratchablePuzzleAnswer::ScreenWidth() const {
    const float width = Engine::Input::Of(GetWorld()).ScreenSize().x;
    return width > 0.0f ? width : kReferenceWidth;  // no screen yet: count pixels as they are
}

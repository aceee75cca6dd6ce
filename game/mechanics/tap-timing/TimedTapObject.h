#pragma once

#include "engine/animation/AnimationFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/events/Event.h"

// The object of a timed-tap level: its animation marks the moments it can be caught
// (SetCatchReady, SetCatchUnready), and a press on its collider (not over the user interface)
// is a catch attempt, in time or not.
class TimedTapObject : public Engine::Component {
public:
    static constexpr const char* CATCH_SUCCESS_TRIGGER = "success";
    static constexpr const char* CATCH_FAIL_TRIGGER = "fail";

    static void RegisterType(Engine::TypeRegistry& registry);

    // A press happened; true when it was in time.
    Engine::Event<bool> OnCatchAttempted;
    Engine::Handle<Engine::Animator> catchAnimator;

    // The object can be caught now.
    bool CatchReady() const { return catchReady_; }

    // Called by the level's animation.
    void SetCatchReady() { catchReady_ = true; }
    void SetCatchUnready() { catchReady_ = false; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnPressBegin() override;

private:
    bool catchReady_ = false;
};

#pragma once

#include "engine/core/Component.h"
#include "engine/core/events/ActionList.h"

namespace Engine {

// A control made of a world object with a collider: one action list runs when a press begins on
// it and the other when that press ends, wherever the finger lifts, so that scene data can bind
// holding and letting go (a cannon fires while it is held). A press that begins over the user
// interface is not the control's, and neither is its end.
class PressActions : public Component {
public:
    static void RegisterType(TypeRegistry& registry);

    ActionList<> onPressBegin;
    ActionList<> onPressEnd;

    // A press of this control is down now.
    bool IsHeld() const { return held_; }

protected:
    void OnCreate() override;
    void OnPressBegin() override;
    void OnPressEnd() override;
    // A control switched off while held is let go (its release list runs).
    void OnDeactivate() override;

private:
    void Release();

    bool held_ = false;
};

}  // namespace Engine

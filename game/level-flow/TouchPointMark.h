#pragma once

#include "engine/core/Component.h"

// A mark of the user interface that goes to the touch on the screen each time it is switched on:
// the lose sequence shows it over the answer that lost the level, whatever the mechanic (the
// touch that lost is the one on the screen in that frame). A level lost without a touch (a timer
// running out) has no answer to mark, so then its picture stays hidden.
class TouchPointMark : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    // Moves the mark to this frame's primary touch and shows its picture; hides it without one.
    void MoveToTouch();

protected:
    void OnActivate() override;
};

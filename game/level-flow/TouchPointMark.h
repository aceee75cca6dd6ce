#pragma once

#include "engine/core/Component.h"

// A mark of the user interface that goes to the point the player last touched each time it is
// switched on: the lose sequence shows it over the answer that lost the level, whatever the
// mechanic (the touch that lost is the one that just landed there).
class TouchPointMark : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    // Moves the mark to the primary pointer's current (or last) screen point.
    void MoveToTouch();

protected:
    void OnActivate() override;
};

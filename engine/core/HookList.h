#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/CoreFwd.h"

namespace Engine {

// The components one frame pass calls, in the order they became active. A component that goes
// inactive leaves a hole, so that a pass running over the list is not disturbed (it skips the
// hole); Compact closes the holes between frames. Each component keeps its position in the list
// (its slot `kind`), so leaving costs no search.
class HookList {
public:
    // The lists a component can be in, one slot each.
    enum Kind : std::uint8_t { kActive, kPhysicsStep, kFrame, kLateFrame, kKindCount };

    explicit HookList(Kind kind) : kind_(kind) {}

    void Add(Component& component);
    void Remove(Component& component);
    void Compact();

    // Calls the visitor on each component in the list when the walk began and still in it;
    // components added during the walk wait for the next one.
    template <class Visit>
    void ForEach(Visit visit) const;

private:
    std::vector<Component*> components_;
    std::size_t holes_ = 0;
    Kind kind_;
};

template <class Visit>
void HookList::ForEach(Visit visit) const {
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Component* component = components_[i]) {
            visit(*component);
        }
    }
}

}  // namespace Engine

/*
 * Keeps each component's stored slot equal to its list position; Compact must not run inside
 * ForEach, whose count is fixed.
 */
#include "engine/core/HookList.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace Engine {

void HookList::Add(Component& component) {
    component.listSlots_[kind_] = static_cast<std::uint32_t>(components_.size());
    components_.push_back(&component);
}

void HookList::Remove(Component& component) {
    const std::size_t slot = component.listSlots_[kind_];
    // Slots outlive membership, so the pointer check makes a repeated removal do nothing.
    if (slot < components_.size() && components_[slot] == &component) {
        components_[slot] = nullptr;
        ++holes_;
    }
}

void HookList::Compact() {
    if (holes_ == 0) {
        return;
    }
    std::erase(components_, nullptr);
    // Later entries have shifted: from [A, null, C], C's slot goes from 2 to 1.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        components_[i]->listSlots_[kind_] = static_cast<std::uint32_t>(i);
    }
    holes_ = 0;
}

}  // namespace Engine

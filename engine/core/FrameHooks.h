#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/core/CoreFwd.h"

namespace Engine {

// Which of the hooks that run on every frame or physics step a component class overrides, worked
// out from the class alone. The world calls a component only in the passes of the hooks its class
// implements, so a frame costs what the components do, not how many there are. A hook counts as
// implemented unless the class simply inherits Component's empty one.
class FrameHooks {
public:
    enum Hook : std::uint8_t {
        kPhysicsStepHook = 1 << 0,
        kFrameHook = 1 << 1,
        kLateFrameHook = 1 << 2,
    };
    static constexpr std::uint8_t kAllHooks = kPhysicsStepHook | kFrameHook | kLateFrameHook;

    template <class T>
    static constexpr std::uint8_t Of() {
        // Inside a friend of Component, &T::Hook names Component's own (protected) hook when T does
        // not override it; an override of T (protected or private there) is out of reach and fails
        // the requirement instead, and a public one has T's type. Either counts as implemented.
        using Own = void (Component::*)();
        std::uint8_t hooks = 0;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::OnPhysicsStep), Own>; }) {
            hooks |= kPhysicsStepHook;
        }
        if constexpr (!requires { requires std::is_same_v<decltype(&T::OnFrame), Own>; }) {
            hooks |= kFrameHook;
        }
        if constexpr (!requires { requires std::is_same_v<decltype(&T::OnLateFrame), Own>; }) {
            hooks |= kLateFrameHook;
        }
        return hooks;
    }
};

}  // namespace Engine

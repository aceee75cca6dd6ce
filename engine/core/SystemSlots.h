#pragma once

#include <cstddef>

namespace Engine {

// Numbers the service types, so that a world finds its service of a type in a table slot instead
// of searching its services. A type's slot is fixed the first time it is asked for and is the same
// in every world of the run (part of the engine's type registries).
class SystemSlots {
public:
    template <class T>
    static std::size_t Of() {
        static const std::size_t slot = Next();
        return slot;
    }

private:
    static std::size_t Next();
};

}  // namespace Engine

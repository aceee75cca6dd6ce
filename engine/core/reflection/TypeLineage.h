#pragma once

#include <cstddef>
#include <vector>

namespace Engine {

// A registered component class with its registered bases, root first. It tells in constant time
// whether a class is another one or derives from it, which is how objects find their components
// of a type without a cast. The lineages of the engine's registry are also kept per C++ class
// (Registered<C>()), so a lookup of a class costs no search.
class TypeLineage {
public:
    // `base` is the lineage of the registered base class, or nullptr for a direct component.
    explicit TypeLineage(const TypeLineage* base) {
        if (base != nullptr) {
            chain_ = base->chain_;
        }
        chain_.push_back(this);
    }
    // The chain holds this lineage's own address: it stays where it was made.
    TypeLineage(const TypeLineage&) = delete;
    TypeLineage& operator=(const TypeLineage&) = delete;

    // Whether this class is `other` or derives from it.
    bool Includes(const TypeLineage& other) const {
        const std::size_t depth = other.chain_.size() - 1;
        return depth < chain_.size() && chain_[depth] == &other;
    }

    // The lineage of class C in the engine's registry, or nullptr while C is not registered there.
    template <class C>
    static const TypeLineage* Registered() {
        return registered<C>;
    }
    template <class C>
    static void SetRegistered(const TypeLineage& lineage) {
        registered<C> = &lineage;
    }

private:
    template <class C>
    static inline const TypeLineage* registered = nullptr;

    std::vector<const TypeLineage*> chain_;
};

}  // namespace Engine

#pragma once

#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

#include "engine/core/Handle.h"

namespace Engine {

namespace Detail {
// Handles and shared pointers are bound by what they point to, never as instances themselves.
template <class T>
inline constexpr bool kIsReference = false;
template <class T>
inline constexpr bool kIsReference<Handle<T>> = true;
template <class T>
inline constexpr bool kIsReference<std::shared_ptr<T>> = true;
}  // namespace Detail

// A dependency-injection context: a registry of bound type -> one existing instance, with a
// parent context for lookups that fail here. Nothing is created by the container.
//
// A component (anything handles can refer to) is bound weakly: once it is destroyed it resolves
// as unbound. A plain object bound by reference must outlive the context; one bound by
// shared_ptr is kept alive by the context. A type is bound once per context: a second binding
// is an error line and the first one stays.
//
// The bound type is the template argument: Bind<MiniGameManager>(level) binds the base type.
class DiContext {
public:
    explicit DiContext(std::string name, const DiContext* parent = nullptr);
    DiContext(const DiContext&) = delete;
    DiContext& operator=(const DiContext&) = delete;

    const std::string& Name() const { return name_; }
    const DiContext* Parent() const { return parent_; }

    template <class T>
    requires(!Detail::kIsReference<std::remove_cv_t<T>>) void Bind(T& instance) {
        Binding binding;
        binding.instance = static_cast<void*>(&instance);
        if constexpr (std::is_base_of_v<Anchored, T>) {
            binding.anchor = instance.GetAnchor();
            binding.weak = true;
        }
        Add(typeid(T), std::move(binding));
    }
    template <class T>
    void Bind(const Handle<T>& instance) {
        if (T* target = instance.Get()) {
            Bind<T>(*target);
        } else {
            MissingInstance(typeid(T));
        }
    }
    template <class T>
    void Bind(std::shared_ptr<T> instance) {
        if (!instance) {
            MissingInstance(typeid(T));
            return;
        }
        Binding binding;
        binding.instance = static_cast<void*>(instance.get());
        binding.owner = std::move(instance);
        Add(typeid(T), std::move(binding));
    }

    // The instance bound to T here or, failing that, in the parents; nullptr when none is.
    template <class T>
    T* Resolve() const {
        return static_cast<T*>(Resolve(std::type_index(typeid(T))));
    }
    // Type-erased: a pointer to an instance of exactly `type`, or nullptr.
    void* Resolve(std::type_index type) const;
    // Bound in this context itself (live or not).
    bool IsBoundHere(std::type_index type) const { return bindings_.contains(type); }

    // The name errors use for a type: its registered component name, or its C++ name.
    static std::string TypeName(std::type_index type);

private:
    struct Binding {
        void* instance = nullptr;
        std::weak_ptr<Anchor> anchor;
        bool weak = false;
        std::shared_ptr<void> owner;
    };

    void Add(std::type_index type, Binding binding);
    void MissingInstance(std::type_index type) const;

    std::string name_;
    const DiContext* parent_;
    std::map<std::type_index, Binding> bindings_;
};

}  // namespace Engine

/*
 * Stores bindings by type and looks them up from a context through its parents. A successful Bind
 * of any overload ends in Add, and Resolve hands back the stored void*, which the typed Resolve
 * casts to the same type.
 */
#include "engine/di/DiContext.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/reflection/TypeRegistry.h"

namespace Engine {

DiContext::DiContext(std::string name, const DiContext* parent) : name_(std::move(name)), parent_(parent) {}

void DiContext::Add(std::type_index type, Binding binding) {
    // The entry of a destroyed component still counts here, so its type cannot be bound again in
    // this context.
    if (bindings_.contains(type)) {
        Log::Error("Injection: " + TypeName(type) + " is bound twice in the context " + name_ +
                       "; the first binding stays",
                   name_);
        return;
    }
    bindings_.emplace(type, std::move(binding));
}

void DiContext::MissingInstance(std::type_index type) const {
    Log::Error("Injection: " + TypeName(type) + " cannot be bound in the context " + name_ +
                   ": the instance is missing",
               name_);
}

void* DiContext::Resolve(std::type_index type) const {
    for (const DiContext* context = this; context != nullptr; context = context->parent_) {
        const auto found = context->bindings_.find(type);
        if (found == context->bindings_.end()) {
            continue;
        }
        const Binding& binding = found->second;
        // weak is tested first because a strong binding has an empty anchor, which always reads as
        // expired.
        if (!binding.weak || !binding.anchor.expired()) {
            return binding.instance;
        }
        // A destroyed component counts as unbound here: look further up.
    }
    return nullptr;
}

std::string DiContext::TypeName(std::type_index type) {
    if (const TypeInfo* registered = TypeRegistry::Instance().Find(type)) {
        return registered->Name();
    }
    int status = 0;
    // __cxa_demangle allocates with malloc, so the buffer is released with free.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

}  // namespace Engine

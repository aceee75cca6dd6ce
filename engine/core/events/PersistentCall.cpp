/*
 * Carries out one configured call by finding the method by name in the type registry for the
 * target's components. Failures to find a receiver end in an error line, so the invoking list goes
 * on.
 */
#include "engine/core/events/PersistentCall.h"

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/reflection/TypeRegistry.h"

namespace Engine {

void PersistentCall::Invoke(const Value* invokedWith) const {
    SceneObject* object = target.Get();
    if (object == nullptr) {
        Log::Error("Action list: the target of '" + method + "' is missing or destroyed");
        return;
    }
    // With nothing passed in, the entry falls back to its own argument even when passArgument is
    // set.
    const Value& value = passArgument && invokedWith != nullptr ? *invokedWith : argument;
    // Handles, because a called method may destroy a later component: its handle then reads null
    // and is skipped.
    std::vector<Handle<Component>> receivers;
    for (const auto& c : object->Components()) {
        receivers.emplace_back(c.get());
    }
    bool found = false;
    for (const auto& handle : receivers) {
        Component* receiver = handle.Get();
        const TypeInfo* type = receiver != nullptr ? TypeRegistry::Instance().Of(*receiver) : nullptr;
        if (type == nullptr || (!component.empty() && !type->IsA(component))) {
            continue;
        }
        if (const MethodInfo* info = type->FindMethod(method)) {
            found = true;
            info->invoke(*receiver, value);
        }
    }
    if (!found) {
        Log::Error("Action list: no component has a method '" + method + "'", object->Name());
    }
}

}  // namespace Engine

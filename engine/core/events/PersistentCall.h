#pragma once

#include <string>

#include "engine/core/CoreFwd.h"
#include "engine/core/Handle.h"
#include "engine/core/reflection/Value.h"

namespace Engine {

// One entry of an editor action list: call `method` on the target object's components (all that
// have it, or only those of type `component` when it is set), with the entry's own argument or,
// when `passArgument` is set, the argument the list was invoked with.
struct PersistentCall {
    Handle<SceneObject> target;
    std::string component;
    std::string method;
    Value argument;
    bool passArgument = false;

    // Runs the call; a missing target or method is an error line, never a failure of the caller.
    void Invoke(const Value* invokedWith) const;
};

}  // namespace Engine

#pragma once

#include <functional>
#include <vector>

#include "engine/core/events/Event.h"
#include "engine/core/events/PersistentCall.h"
#include "engine/core/reflection/FieldType.h"
#include "engine/core/reflection/Value.h"

namespace Engine {

// An editor action list: calls configured in scene data, run in order when the list is invoked,
// then the callables that code appended. Lists take no argument or one (ActionList<int>...).
template <class... Args>
class ActionList {
    static_assert(sizeof...(Args) <= 1, "an action list passes at most one argument");

public:
    using ListenerId = typename Event<Args...>::Id;

    std::vector<PersistentCall> calls;

    ListenerId AddListener(std::function<void(Args...)> listener) {
        return runtime_.Subscribe(std::move(listener));
    }
    void RemoveListener(ListenerId id) { runtime_.Unsubscribe(id); }
    void RemoveAllListeners() { runtime_.Clear(); }
    bool HasCalls() const { return !calls.empty() || runtime_.HasSubscribers(); }

    void Invoke(Args... args) const {
        if constexpr (sizeof...(Args) == 0 || !(ValueArgument<Args> && ...)) {
            // No argument, or one a value cannot hold (a rectangle, an asset): configured calls
            // get their own argument; code listeners still get the invoked one.
            for (const PersistentCall& call : calls) {
                call.Invoke(nullptr);
            }
        } else {
            const Value value = MakeValue(args...);
            for (const PersistentCall& call : calls) {
                call.Invoke(&value);
            }
        }
        runtime_.Raise(args...);
    }

private:
    template <class>
    friend struct FieldTraits;
    Event<Args...> runtime_;
};

// Copies of an action list keep its configured calls (with targets redirected into a copied
// hierarchy); callables added by code stay with the original.
template <class... Args>
struct FieldTraits<ActionList<Args...>> {
    static void Copy(const ActionList<Args...>& from, ActionList<Args...>& to, const CopyContext& context) {
        to.calls = from.calls;
        for (PersistentCall& call : to.calls) {
            call.target = Handle<SceneObject>(context.Map(call.target.Get()));
        }
    }
    // Scene data holds the configured calls; an entry may pass the invoked value on only when
    // the list has one that a value can hold.
    static void Read(FieldReader& in, ActionList<Args...>& list) {
        in.ReadCalls(list.calls, sizeof...(Args) == 1 && (ValueArgument<Args> && ...));
    }
    static void Write(FieldWriter& out, const ActionList<Args...>& list) { out.WriteCalls(list.calls); }
};

}  // namespace Engine

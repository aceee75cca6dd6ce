#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/core/reflection/Value.h"
#include "game/level-flow/channels/EventChannel.h"

// A component that lets an editor action list (a button, an animation event) raise a channel.
// The named dispatchers derive from it:
//   class BoolEventDispatcher final : public EventDispatcher<BoolEvent, bool> {};
template <class Channel, class... Payload>
class EventDispatcher : public Engine::Component {
    static_assert(std::is_base_of_v<EventChannel<Payload...>, Channel>, "the channel carries this payload");

public:
    // May be absent: then triggering does nothing.
    std::shared_ptr<Channel> RaiseEvent;

    void OnTriggerEvent(const Payload&... value) {
        if (RaiseEvent) {
            RaiseEvent->Raise(value...);
        }
    }

    // Registers a named dispatcher class: its field, and OnTriggerEvent when a value can carry the
    // payload (so that scene data can call it by name).
    template <class Named>
    static Engine::TypeBuilder<Named> Register(Engine::TypeRegistry& registry, std::string name) {
        static_assert(std::is_base_of_v<EventDispatcher, Named>);
        auto builder = registry.Register<Named, Engine::Component>(std::move(name));
        builder.template Field<std::shared_ptr<Channel>>("RaiseEvent", &Named::RaiseEvent);
        if constexpr ((Engine::ValueArgument<Payload> && ...)) {
            builder.Method("OnTriggerEvent",
                           static_cast<void (Named::*)(const Payload&...)>(&Named::OnTriggerEvent));
        }
        return builder;
    }
};

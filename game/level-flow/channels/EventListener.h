#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/events/ActionList.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/core/reflection/Value.h"
#include "game/level-flow/channels/ChannelListener.h"
#include "game/level-flow/channels/EventChannel.h"

// A component that listens to a channel while it is active and answers each announcement by
// running its action list with the announced value. The named listeners derive from it:
//   class IntEventListener final : public EventListener<IntEvent, std::int32_t> {};
template <class Channel, class... Payload>
class EventListener : public ChannelListener<Payload...> {
    static_assert(std::is_base_of_v<EventChannel<Payload...>, Channel>, "the channel carries this payload");

public:
    std::shared_ptr<Channel> Event;
    Engine::ActionList<Payload...> Response;

    void OnEventRaised(const Payload&... value) override { Response.Invoke(value...); }

    // Registers a named listener class: its fields, and OnEventRaised when a value can carry the
    // payload (so that scene data can call it by name).
    template <class Named>
    static Engine::TypeBuilder<Named> Register(Engine::TypeRegistry& registry, std::string name) {
        static_assert(std::is_base_of_v<EventListener, Named>);
        auto builder = registry.Register<Named, Engine::Component>(std::move(name));
        builder.template Field<std::shared_ptr<Channel>>("Event", &Named::Event);
        builder.template Field<Engine::ActionList<Payload...>>("Response", &Named::Response);
        if constexpr ((Engine::ValueArgument<Payload> && ...)) {
            builder.Method("OnEventRaised",
                           static_cast<void (Named::*)(const Payload&...)>(&Named::OnEventRaised));
        }
        return builder;
    }

protected:
    void OnActivate() override {
        if (Event) {
            Event->RegisterListener(*this);
        } else {
            Engine::Log::Error("An event listener has no channel to listen to", this->Object().Name());
        }
    }

    void OnDeactivate() override {
        if (Event) {
            Event->UnregisterListener(*this);
        }
    }
};

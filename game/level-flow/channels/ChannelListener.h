#pragma once

#include "engine/core/Component.h"

// What an event channel calls on each of its listeners when it is raised.
template <class... Payload>
class ChannelListener : public Engine::Component {
    static_assert(sizeof...(Payload) <= 1, "a channel carries at most one value");

public:
    virtual void OnEventRaised(const Payload&... value) = 0;
};

#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Handle.h"
#include "game/level-flow/channels/ChannelListener.h"

// An event channel: a shared asset through which one part of the game announces something
// without knowing who reacts. Listener components register while they are active. The list lives
// in memory only and starts empty each run; an announcement with no listener is lost.
template <class... Payload>
class EventChannel : public Engine::Asset {
public:
    using Listener = ChannelListener<Payload...>;

    EventChannel() = default;
    EventChannel(const EventChannel&) = delete;
    EventChannel& operator=(const EventChannel&) = delete;

    // Calls every listener registered when the raise starts, from the last registered to the
    // first. A listener unregistered meanwhile by an earlier response is skipped, one registered
    // meanwhile waits for the next raise, and none responds twice.
    void Raise(const Payload&... value) {
        const std::vector<Engine::Handle<Listener>> snapshot = listeners_;
        for (auto entry = snapshot.rbegin(); entry != snapshot.rend(); ++entry) {
            Listener* listener = entry->Get();
            if (listener != nullptr && IsRegistered(*listener)) {
                listener->OnEventRaised(value...);
            }
        }
    }

    // Adds the listener at the end unless it is registered already.
    void RegisterListener(Listener& listener) {
        std::erase(listeners_, nullptr);
        if (!IsRegistered(listener)) {
            listeners_.emplace_back(listener);
        }
    }

    void UnregisterListener(const Listener& listener) {
        std::erase_if(listeners_, [&](const auto& entry) { return entry == nullptr || entry == &listener; });
    }

    bool IsRegistered(const Listener& listener) const {
        return std::any_of(listeners_.begin(), listeners_.end(),
                           [&](const auto& entry) { return entry == &listener; });
    }

    std::size_t ListenerCount() const {
        return static_cast<std::size_t>(std::count_if(listeners_.begin(), listeners_.end(),
                                                      [](const auto& entry) { return entry != nullptr; }));
    }

private:
    std::vector<Engine::Handle<Listener>> listeners_;
};

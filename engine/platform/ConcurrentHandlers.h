#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

// The handlers of a platform SDK's notification that is raised on the SDK's own threads: adding,
// removing and raising are safe from any thread, without a lock. The list is replaced whole on
// each change (compare and swap of a shared snapshot), and a raise walks the snapshot it started
// with, in subscription order; so a handler removed while a raise runs on another thread may still
// be called once by that raise.
template <class... Args>
class ConcurrentHandlers {
public:
    using Id = unsigned;
    using Handler = std::function<void(Args...)>;

    // An empty handler is not added; it gets id 0, which removes nothing.
    Id Add(Handler handler) {
        if (!handler) {
            return 0;
        }
        const Id id = nextId_.fetch_add(1) + 1;
        Change([&](List& list) { list.push_back({id, handler}); });
        return id;
    }

    // False when no handler had that id.
    bool Remove(Id id) {
        bool removed = false;
        Change([&](List& list) {
            removed = false;
            for (auto entry = list.begin(); entry != list.end(); ++entry) {
                if (entry->id == id) {
                    list.erase(entry);
                    removed = true;
                    break;
                }
            }
        });
        return removed;
    }

    // Calls every handler of the snapshot on the calling thread; returns how many.
    std::size_t Raise(const Args&... args) const {
        const std::shared_ptr<const List> snapshot = list_.load();
        if (!snapshot) {
            return 0;
        }
        for (const Entry& entry : *snapshot) {
            entry.handler(args...);
        }
        return snapshot->size();
    }

    std::size_t Count() const {
        const std::shared_ptr<const List> snapshot = list_.load();
        return snapshot ? snapshot->size() : 0;
    }

private:
    struct Entry {
        Id id;
        Handler handler;
    };
    using List = std::vector<Entry>;

    // Applies the change to a copy of the current list and swaps it in, again should another
    // thread have changed the list meanwhile.
    template <class Edit>
    void Change(const Edit& edit) {
        std::shared_ptr<const List> current = list_.load();
        std::shared_ptr<const List> changed;
        do {
            auto copy = current ? std::make_shared<List>(*current) : std::make_shared<List>();
            edit(*copy);
            changed = std::move(copy);
        } while (!list_.compare_exchange_weak(current, changed));
    }

    std::atomic<std::shared_ptr<const List>> list_;
    std::atomic<Id> nextId_{0};
};

}  // namespace Engine

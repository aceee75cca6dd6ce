#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Handle.h"

namespace Engine {

// A multicast event: callbacks raised synchronously in subscription order.
//
// Handlers are bound as (object, member function) so that unsubscribing with the same pair
// removes the callback; removing a pair subscribed twice removes its last occurrence. Raising
// walks a snapshot taken when the raise starts, so a handler removed during a raise still runs
// in that raise. A handler whose object is an engine object (anything with an anchor) is held
// weakly: once the object is destroyed the handler is dropped, never called.
template <class... Args>
class Event {
public:
    using Id = unsigned;

    template <class C>
    void Subscribe(C* object, void (C::*method)(Args...)) {
        Add(std::make_shared<MemberEntry<C>>(object, method));
    }

    template <class C>
    void Unsubscribe(C* object, void (C::*method)(Args...)) {
        const MemberEntry<C> probe(object, method);
        RemoveLast([&](const Entry& entry) { return entry.Equals(probe); });
    }

    // A free callable; the returned id removes it.
    Id Subscribe(std::function<void(Args...)> callback) {
        const Id id = ++lastId_;
        Add(std::make_shared<CallableEntry>(id, std::move(callback)));
        return id;
    }

    void Unsubscribe(Id id) {
        RemoveLast([id](const Entry& entry) { return entry.HasId(id); });
    }

    void Raise(Args... args) const {
        const std::shared_ptr<const List> snapshot = entries_;
        if (!snapshot) {
            return;
        }
        for (const auto& entry : *snapshot) {
            entry->Invoke(args...);
        }
    }

    bool HasSubscribers() const {
        if (!entries_) {
            return false;
        }
        return std::any_of(entries_->begin(), entries_->end(), [](const auto& e) { return e->Alive(); });
    }

    void Clear() { entries_.reset(); }

private:
    struct Entry {
        virtual ~Entry() = default;
        virtual void Invoke(Args... args) const = 0;
        virtual bool Alive() const = 0;
        virtual bool Equals(const Entry& other) const = 0;
        virtual bool HasId(Id) const { return false; }
    };

    template <class C>
    struct MemberEntry final : Entry {
        MemberEntry(C* o, void (C::*m)(Args...)) : object(o), method(m) {
            if constexpr (std::is_base_of_v<Anchored, C>) {
                anchor = o->GetAnchor();
            }
        }
        void Invoke(Args... args) const override {
            if (Alive()) {
                (object->*method)(args...);
            }
        }
        bool Alive() const override {
            if constexpr (std::is_base_of_v<Anchored, C>) {
                return !anchor.expired();
            } else {
                return true;
            }
        }
        bool Equals(const Entry& other) const override {
            const auto* same = dynamic_cast<const MemberEntry*>(&other);
            return same != nullptr && same->object == object && same->method == method;
        }
        C* object;
        void (C::*method)(Args...);
        std::weak_ptr<Anchor> anchor;
    };

    struct CallableEntry final : Entry {
        CallableEntry(Id i, std::function<void(Args...)> f) : id(i), callback(std::move(f)) {}
        void Invoke(Args... args) const override { callback(args...); }
        bool Alive() const override { return true; }
        bool Equals(const Entry& other) const override { return &other == this; }
        bool HasId(Id other) const override { return other == id; }
        Id id;
        std::function<void(Args...)> callback;
    };

    using List = std::vector<std::shared_ptr<const Entry>>;

    // Copy on write: a raise in progress keeps the list it started with.
    void Add(std::shared_ptr<const Entry> entry) {
        auto next = entries_ ? std::make_shared<List>(*entries_) : std::make_shared<List>();
        std::erase_if(*next, [](const auto& e) { return !e->Alive(); });
        next->push_back(std::move(entry));
        entries_ = std::move(next);
    }

    template <class Match>
    void RemoveLast(Match match) {
        if (!entries_) {
            return;
        }
        const auto found =
            std::find_if(entries_->rbegin(), entries_->rend(), [&](const auto& e) { return match(*e); });
        if (found == entries_->rend()) {
            return;
        }
        auto next = std::make_shared<List>(*entries_);
        next->erase(next->begin() + (std::distance(found, entries_->rend()) - 1));
        entries_ = std::move(next);
    }

    std::shared_ptr<const List> entries_;
    Id lastId_ = 0;
};

}  // namespace Engine

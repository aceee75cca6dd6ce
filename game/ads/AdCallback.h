#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Handle.h"

namespace Kavora {

// A callback that the ad orchestration keeps for a screen: what to call when an ad has gone, when
// a video's outcome is known, when readiness changes. The orchestration lives for the whole run
// and the screens only as long as their scene, so a callback that belongs to an engine object is
// held through a weak handle: once that object is destroyed the callback is dropped (it reads as
// unset and calling it does nothing).
//
// Two callbacks are equal when they call the same handler of the same object, however often they
// were built; a callable is equal only to copies of itself.
template <class... Args>
class AdCallback {
public:
    AdCallback() = default;
    AdCallback(std::nullptr_t) {}  // NOLINT: "no callback" reads naturally as nullptr

    // A member function of an engine object (a scene component).
    template <class C>
    requires std::is_base_of_v<Engine::Anchored, C> AdCallback(C& object, void (C::*handler)(Args...))
        : target_(std::make_shared<MemberTarget<C>>(object, handler)) {}

    // A callable that belongs to an engine object: dropped once the owner is destroyed, so it may
    // refer to the owner freely.
    AdCallback(const Engine::Anchored& owner, std::function<void(Args...)> callable)
        : target_(std::make_shared<CallableTarget>(&owner, std::move(callable))) {}

    // A callable of no engine object, kept as long as the callback is.
    explicit AdCallback(std::function<void(Args...)> callable)
        : target_(std::make_shared<CallableTarget>(nullptr, std::move(callable))) {}

    // Set, and its object (if it has one) still alive.
    bool IsSet() const { return target_ != nullptr && target_->Alive(); }
    explicit operator bool() const { return IsSet(); }

    // Calls the target; nothing when unset or dropped.
    void operator()(Args... args) const {
        if (IsSet()) {
            target_->Invoke(args...);
        }
    }

    friend bool operator==(const AdCallback& a, const AdCallback& b) {
        if (a.target_ == nullptr || b.target_ == nullptr) {
            return a.target_ == b.target_;
        }
        return a.target_->Equals(*b.target_);
    }

private:
    struct Target {
        virtual ~Target() = default;
        virtual bool Alive() const = 0;
        virtual void Invoke(Args... args) const = 0;
        virtual bool Equals(const Target& other) const = 0;
    };

    template <class C>
    struct MemberTarget final : Target {
        MemberTarget(C& o, void (C::*h)(Args...)) : object(&o), handler(h) {}
        bool Alive() const override { return object != nullptr; }
        void Invoke(Args... args) const override { (object.Get()->*handler)(args...); }
        bool Equals(const Target& other) const override {
            const auto* same = dynamic_cast<const MemberTarget*>(&other);
            return same != nullptr && same->object == object && same->handler == handler;
        }
        Engine::Handle<C> object;
        void (C::*handler)(Args...);
    };

    struct CallableTarget final : Target {
        CallableTarget(const Engine::Anchored* o, std::function<void(Args...)> c)
            : owner(o), owned(o != nullptr), callable(std::move(c)) {}
        bool Alive() const override { return (!owned || owner != nullptr) && static_cast<bool>(callable); }
        void Invoke(Args... args) const override { callable(args...); }
        bool Equals(const Target& other) const override { return &other == this; }
        Engine::Handle<const Engine::Anchored> owner;
        bool owned;
        std::function<void(Args...)> callable;
    };

    std::shared_ptr<const Target> target_;
};

}  // namespace Kavora

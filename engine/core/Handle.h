#pragma once

#include <memory>
#include <type_traits>

namespace Engine {

// The liveness token an engine object hands to its weak handles. The object owns the only strong
// reference; destroying the object releases it, and every handle then compares equal to null.
struct Anchor {};

// Gives a class the anchor its handles observe.
class Anchored {
public:
    Anchored() : anchor_(std::make_shared<Anchor>()) {}
    Anchored(const Anchored&) = delete;
    Anchored& operator=(const Anchored&) = delete;
    virtual ~Anchored() = default;

    const std::shared_ptr<Anchor>& GetAnchor() const { return anchor_; }

protected:
    // Makes every handle to this object null before the object itself is gone.
    void ReleaseAnchor() { anchor_.reset(); }

private:
    std::shared_ptr<Anchor> anchor_;
};

// A weak reference to an engine object (scene object, component, task owner...). It never keeps
// its target alive; once the target is destroyed it compares equal to nullptr.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}  // NOLINT: a null handle reads naturally as nullptr
    Handle(T* target) {        // NOLINT: implicit, like a pointer
        if (target != nullptr) {
            anchor_ = target->GetAnchor();
            target_ = target;
        }
    }
    Handle(T& target) : Handle(&target) {}  // NOLINT
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : Handle(other.Get()) {}  // NOLINT

    // The target, or nullptr once it has been destroyed.
    T* Get() const { return anchor_.expired() ? nullptr : target_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    void Reset() {
        anchor_.reset();
        target_ = nullptr;
    }

    friend bool operator==(const Handle& a, std::nullptr_t) { return a.Get() == nullptr; }
    template <class U>
    friend bool operator==(const Handle& a, const Handle<U>& b) {
        return a.Get() == b.Get();
    }
    friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }

    // Dynamic cast to a derived or sibling type; null when the target is not one.
    template <class U>
    Handle<U> As() const {
        return Handle<U>(dynamic_cast<U*>(Get()));
    }

private:
    std::weak_ptr<Anchor> anchor_;
    T* target_ = nullptr;
};

}  // namespace Engine

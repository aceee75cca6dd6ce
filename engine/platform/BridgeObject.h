#pragma once

#include <memory>
#include <string>
#include <utility>

namespace Engine {

// A platform object reached through the object bridge (an activity, a context, a toast...): the
// name of its class and the bridge's own record of it, shared by every copy. A default-made one
// is none, the platform's null.
class BridgeObject {
public:
    // What a bridge keeps for one of its objects (on Android, a reference to the Java object);
    // each bridge derives its own.
    class Native {
    public:
        virtual ~Native() = default;
    };

    BridgeObject() = default;
    BridgeObject(std::string className, std::shared_ptr<Native> native)
        : className_(std::move(className)), native_(std::move(native)) {}

    bool IsNone() const { return native_ == nullptr; }
    const std::string& ClassName() const { return className_; }

    // The bridge's record when it is of type T (a bridge finds its own objects so), else nullptr.
    template <class T>
    T* NativeAs() const {
        return dynamic_cast<T*>(native_.get());
    }

    // Whether both are the same platform object (none equals none).
    friend bool operator==(const BridgeObject& a, const BridgeObject& b) { return a.native_ == b.native_; }

private:
    std::string className_;
    std::shared_ptr<Native> native_;
};

}  // namespace Engine

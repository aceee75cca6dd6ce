#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/platform/BridgeObject.h"
#include "engine/platform/BridgeResult.h"
#include "engine/platform/BridgeValue.h"

namespace Engine {

// The platform's object bridge (on Android: Java objects reached through JNI): how the
// publisher's service layer creates platform objects by class name, calls their methods and
// static methods by name, reads static fields and has steps run on the platform's UI thread.
// A call answers a value, an object, none, or a failed result carrying the error the platform
// raised; a bridge never throws.
//
// Threads: calls come from the main thread and, inside a step, from the UI thread. RunOnUiThread
// is called from the main thread; the steps run later, one at a time and in the order given,
// never inside that call.
class ObjectBridge {
public:
    using Arguments = std::vector<BridgeValue>;
    using UiStep = std::function<void()>;

    // The engine's player class on the phone and its static field holding the current activity.
    static constexpr std::string_view kPlayerClass = "com.quorvel.engine.EnginePlayer";
    static constexpr std::string_view kCurrentActivityField = "currentActivity";

    virtual ~ObjectBridge() = default;

    // A new object of the class, made with the constructor that takes these arguments.
    virtual BridgeResult NewObject(std::string_view className, const Arguments& arguments) = 0;
    // An instance method of the target; calling on none fails as on the platform.
    virtual BridgeResult CallMethod(const BridgeObject& target, std::string_view method,
                                    const Arguments& arguments) = 0;
    virtual BridgeResult CallStatic(std::string_view className, std::string_view method,
                                    const Arguments& arguments) = 0;
    virtual BridgeResult GetStatic(std::string_view className, std::string_view field) = 0;
    // The activity's "runOnUiThread" with the step as its runnable. Answers none once the step is
    // handed over (it runs later), or the platform's error.
    virtual BridgeResult RunOnUiThread(const BridgeObject& activity, UiStep step) = 0;
};

}  // namespace Engine

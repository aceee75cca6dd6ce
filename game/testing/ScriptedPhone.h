#pragma once

#include "engine/core/CoreFwd.h"
#include "engine/platform/BridgeObject.h"

namespace Engine {
class ScriptedDeviceFacts;
class ScriptedObjectBridge;
}  // namespace Engine

namespace Kavora::Testing {

// The phone of the SDK's tests, scripted and put on a world's platform (which owns it): device
// facts as a test sets them, and an object bridge that answers what the SDK asks first (the
// current activity, its application context and the native helper's country code, "fr"). A test
// scripts the rest of the bridge itself.
class ScriptedPhone {
public:
    explicit ScriptedPhone(Engine::World& world);

    Engine::ScriptedDeviceFacts& Facts() const { return *facts_; }
    Engine::ScriptedObjectBridge& Bridge() const { return *bridge_; }
    const Engine::BridgeObject& Activity() const { return activity_; }
    const Engine::BridgeObject& Context() const { return context_; }

private:
    Engine::BridgeObject activity_;
    Engine::BridgeObject context_;
    Engine::ScriptedDeviceFacts* facts_;
    Engine::ScriptedObjectBridge* bridge_;
};

}  // namespace Kavora::Testing

/*
 * Puts scripted device facts and a scripted object bridge on a world's platform and prepares the
 * bridge's first answers. The answers chain: a static field of the player class yields the
 * activity, whose getApplicationContext yields the context.
 */
#include "game/testing/ScriptedPhone.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/platform-doubles/ScriptedDeviceFacts.h"
#include "engine/platform-doubles/ScriptedObjectBridge.h"
#include "engine/platform/Platform.h"

namespace Kavora::Testing {
namespace {

constexpr const char* kActivityClass = "android.app.Activity";
constexpr const char* kContextClass = "android.content.Context";
constexpr const char* kHelperClass = "co.kavora.kavorasdk.AndroidSDK";

}  // namespace

ScriptedPhone::ScriptedPhone(Engine::World& world)
    : activity_(Engine::ScriptedObjectBridge::MakeObject(kActivityClass)),
      context_(Engine::ScriptedObjectBridge::MakeObject(kContextClass)) {
    using Kind = Engine::ScriptedObjectBridge::CallKind;
    Engine::Platform& platform = Engine::Platform::Of(world);
    auto facts = std::make_unique<Engine::ScriptedDeviceFacts>();
    // The platform takes ownership below, so this pointer, like `bridge_`, is good only while the
    // platform keeps the object.
    facts_ = facts.get();
    platform.SetFacts(std::move(facts));
    auto bridge = std::make_unique<Engine::ScriptedObjectBridge>();
    bridge_ = bridge.get();
    platform.SetBridge(std::move(bridge));
    bridge_->Answer(Kind::StaticField, std::string(Engine::ObjectBridge::kPlayerClass),
                    std::string(Engine::ObjectBridge::kCurrentActivityField), activity_);
    // Registered under the class name that `activity_` was made with; the two must stay the same.
    bridge_->Answer(Kind::Method, kActivityClass, "getApplicationContext", context_);
    bridge_->Answer(Kind::Method, kHelperClass, "GetCountryCode", Engine::BridgeResult("fr"));
}

}  // namespace Kavora::Testing

#include "engine/platform/Platform.h"

#include "engine/core/World.h"
#include "engine/platform/ScriptedDeviceFacts.h"
#include "engine/platform/ScriptedObjectBridge.h"

namespace Engine {
namespace {

Platform::BackEndFactory& DefaultFactory() {
    static Platform::BackEndFactory factory = nullptr;
    return factory;
}

}  // namespace

Platform::Platform(World& world) : world_(&world) {}

// The bridge goes first: it may still be running steps on its UI thread.
Platform::~Platform() {
    bridge_.reset();
}

Platform& Platform::Of(World& world) {
    return world.SystemOf<Platform>();
}

DeviceFacts& Platform::Facts() {
    if (!facts_) {
        MakeDefaults();
    }
    return *facts_;
}

ObjectBridge& Platform::Bridge() {
    if (!bridge_) {
        MakeDefaults();
    }
    return *bridge_;
}

void Platform::SetFacts(std::unique_ptr<DeviceFacts> facts) {
    facts_ = std::move(facts);
}

void Platform::SetBridge(std::unique_ptr<ObjectBridge> bridge) {
    bridge_ = std::move(bridge);
}

void Platform::RegisterDefaultBackEnd(BackEndFactory factory) {
    DefaultFactory() = factory;
}

void Platform::MakeDefaults() {
    BackEnd made;
    if (const BackEndFactory factory = DefaultFactory()) {
        made = factory(*world_);
    }
    if (!facts_) {
        facts_ = made.facts ? std::move(made.facts) : std::make_unique<ScriptedDeviceFacts>();
    }
    if (!bridge_) {
        bridge_ = made.bridge ? std::move(made.bridge) : std::make_unique<ScriptedObjectBridge>();
    }
}

}  // namespace Engine

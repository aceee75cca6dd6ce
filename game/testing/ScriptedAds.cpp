/*
 * Swaps a world's ads, device facts and social SDK for scripted doubles, then initialises the
 * shared tracking instance.
 */
#include "game/testing/ScriptedAds.h"

#include <memory>

#include "engine/core/World.h"
#include "engine/platform-doubles/ScriptedAdMediation.h"
#include "engine/platform-doubles/ScriptedDeviceFacts.h"
#include "engine/platform-doubles/ScriptedSocialSdk.h"
#include "engine/platform/Platform.h"
#include "game/sdk/GameInfo.h"
#include "game/sdk/tracking/TrackingManager.h"

namespace GameTesting {

Engine::ScriptedAdMediation& InstallScriptedAds(Engine::World& world) {
    Engine::Platform& platform = Engine::Platform::Of(world);
    auto ads = std::make_unique<Engine::ScriptedAdMediation>(world.MainThread());
    // Taken before the move leaves `ads` empty. The platform owns the SDK from then on, so the
    // returned reference must not outlive it there.
    Engine::ScriptedAdMediation& sdk = *ads;
    platform.SetAds(std::move(ads));
    platform.SetFacts(std::make_unique<Engine::ScriptedDeviceFacts>());
    platform.SetSocial(std::make_unique<Engine::ScriptedSocialSdk>());
    Kavora::SDK::TrackingManager::Instance()->Initialize(Kavora::GameInfo{});
    return sdk;
}

}  // namespace GameTesting

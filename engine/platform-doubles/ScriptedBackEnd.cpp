/*
 * Builds the platform parts of a test world from doubles, a new set of objects on each call, and
 * passes their ownership to the caller in the returned BackEnd.
 */
#include "engine/platform-doubles/ScriptedBackEnd.h"

#include <memory>

#include "engine/core/World.h"
#include "engine/platform-doubles/RecordingUrlOpener.h"
#include "engine/platform-doubles/ScriptedAdMediation.h"
#include "engine/platform-doubles/ScriptedAttributionSdk.h"
#include "engine/platform-doubles/ScriptedDeviceFacts.h"
#include "engine/platform-doubles/ScriptedObjectBridge.h"
#include "engine/platform-doubles/ScriptedPushClient.h"
#include "engine/platform-doubles/ScriptedSocialSdk.h"

namespace Engine {

Platform::BackEnd ScriptedBackEnd::Make(World& world) {
    Platform::BackEnd made;
    made.facts = std::make_unique<ScriptedDeviceFacts>();
    made.bridge = std::make_unique<ScriptedObjectBridge>();
    // Takes the world's main-thread queue because its base class is constructed with it;
    // impressions raised from a worker thread arrive when that queue is next drained.
    made.ads = std::make_unique<ScriptedAdMediation>(world.MainThread());
    made.social = std::make_unique<ScriptedSocialSdk>();
    made.push = std::make_unique<ScriptedPushClient>();
    made.attribution = std::make_unique<ScriptedAttributionSdk>();
    made.urls = std::make_unique<RecordingUrlOpener>();
    return made;
}

}  // namespace Engine

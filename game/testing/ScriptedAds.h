#pragma once

#include "engine/core/CoreFwd.h"

namespace Engine {
class ScriptedAdMediation;
}

namespace GameTesting {

// The platform of the tests that show ads, put on a world (which owns it): the scripted ad SDK,
// which the test drives, with scripted device facts and social SDK; and the tracking service
// initialised with empty build settings, so that the ad events queue and nothing is sent.
Engine::ScriptedAdMediation& InstallScriptedAds(Engine::World& world);

}  // namespace GameTesting

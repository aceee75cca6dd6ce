#pragma once

#include "engine/core/CoreFwd.h"
#include "engine/platform/Platform.h"
#include "platform/desktop/PlatformSettings.h"

namespace Desktop {

// The desktop stand-ins for the phone's platform, as one back end. A program installs MakeDefault
// on each world it makes (Engine::Platform::InstallBackEnd): the settings of "platform.json" and
// "ads.json" in the world's persistent data folder; one that also reads the command line installs
// the parts itself (Install).
class DesktopBackEnd {
public:
    // The device facts, the object bridge and the platform SDKs (ad mediation with the settings of
    // "ads.json", social/analytics, the push client on the world's persistent data folder, the
    // attribution SDK and the URL opener) for these settings and the user's locale (LC_ALL, then
    // LANG), which gives the country when the settings name none.
    static Engine::Platform::BackEnd Make(Engine::World& world, const PlatformSettings& settings);
    static Engine::Platform::BackEnd Make(Engine::World& world, const PlatformSettings& settings,
                                          const std::string& locale);
    // Makes them and puts them in place on the world.
    static void Install(Engine::World& world, const PlatformSettings& settings);
    // The same for a run without a window: URLs are recorded and logged, never opened.
    static void InstallHeadless(Engine::World& world, const PlatformSettings& settings);
    // The back end a world is given when it is made: the settings read from its persistent data
    // folder, and URLs recorded and logged, never opened.
    static Engine::Platform::BackEnd MakeDefault(Engine::World& world);
};

}  // namespace Desktop

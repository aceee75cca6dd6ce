/*
 * Makes the desktop parts of one world and puts them in place. The other routes all end in the
 * three-argument Make, which builds the parts from the world, the settings and the locale; Install
 * then moves them into the world's Engine::Platform, while MakeDefault leaves that to its caller.
 * The world's main-thread queue and persistent folder are used while the parts are made, so both
 * must be usable by then.
 */
#include "platform/desktop/DesktopBackEnd.h"

#include <memory>

#include "engine/core/World.h"
#include "engine/platform-doubles/RecordingUrlOpener.h"
#include "platform/desktop/AdSettings.h"
#include "platform/desktop/DesktopAdMediation.h"
#include "platform/desktop/DesktopAttributionSdk.h"
#include "platform/desktop/DesktopDeviceFacts.h"
#include "platform/desktop/DesktopLocale.h"
#include "platform/desktop/DesktopObjectBridge.h"
#include "platform/desktop/DesktopPushClient.h"
#include "platform/desktop/DesktopSocialSdk.h"
#include "platform/desktop/DesktopUrlOpener.h"

namespace Desktop {

// The locale is read from the environment on each call; the other overload takes it as an argument
// and so does not depend on the environment for it.
Engine::Platform::BackEnd DesktopBackEnd::Make(Engine::World& world, const PlatformSettings& settings) {
    return Make(world, settings, DesktopLocale::FromEnvironment());
}

Engine::Platform::BackEnd DesktopBackEnd::Make(Engine::World& world, const PlatformSettings& settings,
                                               const std::string& locale) {
    Engine::Platform::BackEnd made;
    made.facts = std::make_unique<DesktopDeviceFacts>(world, settings, locale);
    // The bridge and the ad mediation get their country from the same call on the same settings
    // and locale, so that the two agree on it.
    made.bridge =
        std::make_unique<DesktopObjectBridge>(world.MainThread(), settings, settings.CountryFor(locale));
    made.ads = std::make_unique<DesktopAdMediation>(
        world, AdSettings::LoadFrom(world.Folders().Persistent() / AdSettings::kFileName),
        settings.CountryFor(locale));
    made.social = std::make_unique<DesktopSocialSdk>(world.MainThread());
    made.push = std::make_unique<DesktopPushClient>(world.MainThread(), world.Folders().Persistent());
    made.attribution = std::make_unique<DesktopAttributionSdk>();
    made.urls = std::make_unique<DesktopUrlOpener>();
    return made;
}

void DesktopBackEnd::Install(Engine::World& world, const PlatformSettings& settings) {
    Engine::Platform::BackEnd made = Make(world, settings);
    Engine::Platform& platform = Engine::Platform::Of(world);
    platform.SetFacts(std::move(made.facts));
    platform.SetBridge(std::move(made.bridge));
    platform.SetAds(std::move(made.ads));
    platform.SetSocial(std::move(made.social));
    platform.SetPush(std::move(made.push));
    platform.SetAttribution(std::move(made.attribution));
    platform.SetUrls(std::move(made.urls));
}

void DesktopBackEnd::InstallHeadless(Engine::World& world, const PlatformSettings& settings) {
    Install(world, settings);
    // Install has just set an opener of its own, so this call must come second; in the other order
    // Install would put its opener back.
    Engine::Platform::Of(world).SetUrls(std::make_unique<Engine::RecordingUrlOpener>());
}

Engine::Platform::BackEnd DesktopBackEnd::MakeDefault(Engine::World& world) {
    Engine::Platform::BackEnd made =
        Make(world, PlatformSettings::LoadFrom(world.Folders().Persistent() / PlatformSettings::kFileName));
    // Only a program that installs the back end on purpose (the windowed game) opens a browser;
    // every other world records the URLs it would open.
    made.urls = std::make_unique<Engine::RecordingUrlOpener>();
    return made;
}

}  // namespace Desktop

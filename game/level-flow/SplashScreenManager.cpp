/*
 * Runs the start of the game behind a splash screen, as one task from OnStart to the loading of
 * the first level. The task waits in turn for device data, the built-in promotion, the
 * configuration and the application's data, then fades the logos out and hands over to the scene
 * manager. Configuration and KVUID arrive through callbacks that pass them on to tracking, the
 * application and the ad code. Most missing services are logged and skipped, but without a
 * GameApplication the boot stops.
 */
#include "game/level-flow/SplashScreenManager.h"

#include <charconv>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/core/tasks/Waits.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "game/ads/AdMediation.h"
#include "game/ads/AdMediationSdkSetup.h"
#include "game/ads/CrossPromo.h"
#include "game/level-flow/GameApplication.h"
#include "game/level-flow/GameSceneManager.h"
#include "game/sdk/DeviceInfo.h"
#include "game/sdk/GameConfig.h"
#include "game/sdk/GameInfo.h"
#include "game/sdk/KavoraAttribution.h"
#include "game/sdk/KavoraSDK.h"
#include "game/sdk/OfflineData.h"
#include "game/sdk/PushNotificationManager.h"
#include "game/sdk/RemoteConfig.h"
#include "game/sdk/SaveString.h"
#include "game/sdk/tracking/EventsDef.h"
#include "game/sdk/tracking/TrackingManager.h"

namespace {

using Kavora::SDK::EventsDef;
using Kavora::SDK::TrackingManager;

// The shortest decimal text that reads back the same double, in the "C" locale ("3", "4.25").
std::string DoubleText(double value) {
    // The shortest round-trip form of a double needs at most 24 characters, so 40 leave room to
    // spare.
    char buffer[40];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    return written.ec == std::errc{} ? std::string(buffer, written.ptr) : std::string("0");
}

void SetOpacity(Engine::Image& image, float opacity) {
    Engine::Color color = image.color;
    color.a = opacity;
    image.color = color;
}

}  // namespace

void SplashScreenManager::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<SplashScreenManager, Engine::Component>("SplashScreenManager")
        .Injected("sceneManager", &SplashScreenManager::sceneManager)
        .Field("gameInfo", &SplashScreenManager::gameInfo)
        .Field("forceTestOfflineData", &SplashScreenManager::forceTestOfflineData)
        .Field("logo", &SplashScreenManager::logo)
        .Field("sublogo", &SplashScreenManager::sublogo)
        .Field("fadingTime", &SplashScreenManager::fadingTime);
}

void SplashScreenManager::OnCreate() {
    if (gameInfo == nullptr) {
        Engine::Log::Error("SplashScreenManager has no build settings (gameInfo): backend calls will fail",
                           Object().Name());
        // An empty set of build settings stands in, because BuildSettings() dereferences the
        // pointer unchecked throughout the boot.
        gameInfo = std::make_shared<Kavora::GameInfo>();
    }
    Kavora::KavoraAttribution::Instance()->Init();
    TrackingManager::Instance()->Initialize(*gameInfo);
    // Both images start fully transparent, so they do not show before FadingIn raises their
    // opacity.
    if (Engine::Image* image = logo.Get()) {
        SetOpacity(*image, 0.0f);
    }
    if (Engine::Image* image = sublogo.Get()) {
        SetOpacity(*image, 0.0f);
    }
}

void SplashScreenManager::OnStart() {
    StartTask(Boot());
}

const Kavora::GameInfo& SplashScreenManager::BuildSettings() const {
    return *gameInfo;
}

// Meaningful only after Boot has stored startLoadingTime.
double SplashScreenManager::SecondsSinceStart() const {
    return GetWorld().GetTime().SteadyTime() - startLoadingTime;
}

// Starts both tweens and returns at once; callers do their own waiting. An image that is not set
// is left out.
void SplashScreenManager::CrossFade(float opacity) const {
    Engine::TweenSystem& tweens = Engine::TweenSystem::Of(GetWorld());
    if (Engine::Image* image = logo.Get()) {
        tweens.Opacity(*image, opacity, fadingTime);
    }
    if (Engine::Image* image = sublogo.Get()) {
        tweens.Opacity(*image, opacity, fadingTime);
    }
}

// Waits for the hold time, not for fadingTime, so the tween's length does not change how long this
// step takes.
Engine::Task SplashScreenManager::FadingIn() {
    CrossFade(1.0f);
    co_await Engine::Delay(kFadeInHoldSeconds);
}

// Waits exactly as long as the tweens run, so the logos are gone before the boot moves on.
Engine::Task SplashScreenManager::FadingOut() {
    CrossFade(0.0f);
    co_await Engine::Delay(fadingTime);
}

Engine::Task SplashScreenManager::Boot() {
    TrackingManager& tracking = *TrackingManager::Instance();
    tracking.SocialAppActive([] { TrackingManager::Instance()->SendEvent(EventsDef::OPEN); });
    tracking.SendEvent(EventsDef::LOADING_START);
    // The zero point for both the minimum splash time and the duration sent with LOADING_END.
    startLoadingTime = GetWorld().GetTime().SteadyTime();

    GameApplication* application = GameApplication::Instance();
    if (application == nullptr) {
        Engine::Log::Error("The boot cannot go on: no GameApplication is placed with the run-wide objects",
                           Object().Name());
        co_return;
    }
    application->LoadData();

    // Cleared before Init, so that a callback arriving during the call itself is not overwritten.
    isDeviceLoaded = false;
    // The callback holds a handle instead of this, since the component may be gone by the time the
    // device data arrives.
    Kavora::DeviceInfo::Instance().Init([self = Engine::Handle<SplashScreenManager>(this)] {
        if (SplashScreenManager* splash = self.Get()) {
            splash->isDeviceLoaded = true;
        }
    });
    // Read once here; LoadConfiguration chooses between online and offline by this value, even if
    // the connection changes meanwhile.
    isInternetConnected = Kavora::KavoraSDK::IsInternetConnected();
    // Checks the flag once per frame, so the game keeps running while the boot waits for the
    // callback.
    while (!isDeviceLoaded) {
        co_await Engine::NextFrame();
    }

    if (Kavora::CrossPromo* crossPromo = Kavora::CrossPromo::Instance()) {
        co_await crossPromo->LoadDefaultData();
    } else {
        Engine::Log::Error("No CrossPromo is placed with the run-wide objects: no built-in promotion",
                           Object().Name());
    }
    co_await FadingIn();
    co_await LoadConfiguration();

    // Looked up again because the application may have gone away during the waits above.
    if (GameApplication::Instance() == nullptr) {
        co_return;  // logged where it went
    }
    co_await GameApplication::Instance()->WaitForData();

    if (Kavora::AdMediationSdkSetup* ads = Kavora::AdMediationSdkSetup::Instance()) {
        ads->SetUp();
    } else {
        Engine::Log::Error("No AdMediationSdkSetup is placed with the run-wide objects: no ads this run",
                           Object().Name());
    }

    // Waits only for what is left of the minimum. If the minimum were 3 seconds and 2.2 had
    // passed, this would add 0.8; a slower load adds nothing.
    if (const double left = kMinimumSplashSeconds - SecondsSinceStart(); left > 0.0) {
        co_await Engine::Delay(left);
    }
    co_await FadingOut();
    // Measured after the fade, so the reported time includes the minimum wait and the fade-out.
    TrackingManager::Instance()->SendEvent(EventsDef::LOADING_END, DoubleText(SecondsSinceStart()));

    GameApplication& app = *GameApplication::Instance();
    app.SetupAdNetworks();
    if (Kavora::AdMediation* mediation = Kavora::AdMediation::Instance()) {
        mediation->ShowBanner();
    }
    app.BeginLevel();
    if (GameSceneManager* scenes = sceneManager.Get()) {
        scenes->LoadCurrentLevel();
    } else {
        Engine::Log::Error("SplashScreenManager has no scene manager: the first level cannot be loaded",
                           Object().Name());
    }
}

// Wraps OnGameConfigResponse for RemoteConfig. A configuration that arrives after this component
// is destroyed is dropped. The offline and the online load use the same receiver, so both are
// applied alike.
std::function<void(Kavora::GameConfig)> SplashScreenManager::ConfigReceiver() {
    return [self = Engine::Handle<SplashScreenManager>(this)](Kavora::GameConfig config) {
        if (SplashScreenManager* splash = self.Get()) {
            splash->OnGameConfigResponse(std::move(config));
        }
    };
}

Engine::Task SplashScreenManager::LoadOfflineConfiguration() {
    // Compares the build number stored on the device with the running build's, so that
    // LoadOfflineConfig learns whether the build has changed.
    const bool buildChanged =
        Kavora::OfflineData::GetString(Kavora::SaveString::BUILD_NUMBER, "") != BuildSettings().buildNumber;
    co_await Kavora::RemoteConfig::Instance().LoadOfflineConfig(ConfigReceiver(), buildChanged);
}

Engine::Task SplashScreenManager::LoadConfiguration() {
    // The offline load stores what it delivers with this build's number.
    Kavora::RemoteConfig::Instance().SetGameInfo(BuildSettings());
    // The offline branch returns before the KVUID steps, so tracking, push notifications and the
    // promotion link are not set up by this route.
    if (!isInternetConnected) {
        co_await LoadOfflineConfiguration();
        co_return;
    }
    Kavora::DeviceInfo& device = Kavora::DeviceInfo::Instance();
    // A known KVUID goes straight to the callback; an unknown one is requested first. Either way
    // the steps in OnKVUIDCallback are the same.
    if (device.KVUID().empty()) {
        co_await device.RequestingKVUID(BuildSettings(), KvuidReceiver());
    } else {
        OnKVUIDCallback(device.KVUID());
    }
    // The test switch replaces only the source of the configuration; the KVUID steps above have
    // already run as in a normal online start.
    if (forceTestOfflineData) {
        co_await LoadOfflineConfiguration();
    } else {
        co_await Kavora::RemoteConfig::Instance().StartLoadingConfig(BuildSettings(), ConfigReceiver());
    }
}

std::function<void(std::string)> SplashScreenManager::KvuidReceiver() {
    return [self = Engine::Handle<SplashScreenManager>(this)](std::string kvuid) {
        if (SplashScreenManager* splash = self.Get()) {
            splash->OnKVUIDCallback(std::move(kvuid));
        }
    };
}

void SplashScreenManager::OnKVUIDCallback(std::string kvuid) {
    TrackingManager::Instance()->SetKVUID(kvuid);
    if (Kavora::PushNotificationManager* push = Kavora::PushNotificationManager::Instance()) {
        push->SetupInfo(BuildSettings(), kvuid);
    } else {
        Engine::Log::Error("No PushNotificationManager is placed with the run-wide objects", Object().Name());
    }
    // A missing CrossPromo is not logged here, because Boot has already reported it.
    if (Kavora::CrossPromo* crossPromo = Kavora::CrossPromo::Instance()) {
        crossPromo->CheckCrossPromoLink(BuildSettings());
    }
}

void SplashScreenManager::OnGameConfigResponse(Kavora::GameConfig config) {
    // A configuration without an id yields "", which also replaces the id stored from an earlier
    // run.
    const std::string cfgId = config.cfgId.value_or("");
    // The id goes to tracking and storage before the application is looked up, so it is kept even
    // when the rest cannot be applied.
    TrackingManager::Instance()->cfgId = cfgId;
    Kavora::OfflineData::SetString(Kavora::SaveString::CFGID, cfgId);

    GameApplication* application = GameApplication::Instance();
    if (application == nullptr) {
        Engine::Log::Error("The configuration has no GameApplication to go to", Object().Name());
        return;
    }
    application->PushNotificationMinLevel = config.pushNotificationMinLevel;
    // Without level data the application receives an empty list; what to play then is left to
    // GenerateLevelList.
    application->GenerateLevelList(config.levelsData.value_or(std::vector<std::string>{}));
    if (Kavora::AdMediation* mediation = Kavora::AdMediation::Instance()) {
        // A configuration without timings keeps the ones in force.
        mediation->SetAdsFrequency(
            config.adsFrequencyDef ? std::make_shared<AdsFrequencyDef>(*config.adsFrequencyDef) : nullptr);
    } else {
        Engine::Log::Error("No AdMediation is placed with the run-wide objects: the ad timings are not used",
                           Object().Name());
    }
    // Only debugCode is moved from, so the other fields of config remain usable on the next line.
    application->SetDebugCode(std::move(config.debugCode));
    application->SetSkipEndLevelAds(config.skipEndLevelAds);
}

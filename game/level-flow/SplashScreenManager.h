#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/tasks/Task.h"
#include "engine/ui/UiFwd.h"

namespace Kavora {
class GameInfo;
struct GameConfig;
}  // namespace Kavora

class GameSceneManager;

// The component of the splash scene, the first scene of the run. While the logo fades in and
// out it starts the publisher services in a fixed order: attribution and tracking when it is
// created; then, in its boot task, the social SDK, the completion record, the device identity,
// the built-in cross-promotion, the backend user id and the remote configuration (online, the
// stored copy or the built-in default), whose fields it hands to their owners. Once a level list
// exists it sets up the ad mediation SDK, keeps the splash up for at least
// kMinimumSplashSeconds, fades out, shows the banner and loads the current level's scene.
//
// Durations are measured on the clock's steady time, so a change of the device's clock during the
// splash neither stretches it nor makes "loading_end" negative. No step has a time-out: a device
// identity or configuration that never comes leaves the splash on screen.
class SplashScreenManager : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    static constexpr double kMinimumSplashSeconds = 3.0;
    // What FadingIn holds the logo for after starting its fade, whatever fadingTime is.
    static constexpr double kFadeInHoldSeconds = 2.0;

    Engine::Handle<GameSceneManager> sceneManager;  // injected
    std::shared_ptr<Kavora::GameInfo> gameInfo;
    // Take the stored or built-in configuration even when the device is online.
    bool forceTestOfflineData = false;
    Engine::Handle<Engine::Image> logo;
    Engine::Handle<Engine::Image> sublogo;  // may be unset
    float fadingTime = 1.0f;

    // Starts fading the logos in over fadingTime, then waits kFadeInHoldSeconds of game time.
    Engine::Task FadingIn();
    // Starts fading the logos out over fadingTime, then waits fadingTime of game time.
    Engine::Task FadingOut();
    // The backend user id is known: tracking, push registration and cross-promotion get it.
    void OnKVUIDCallback(std::string kvuid);
    // Hands the configuration's fields to tracking, the level record and the ad orchestration.
    void OnGameConfigResponse(Kavora::GameConfig config);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    Engine::Task Boot();
    Engine::Task LoadConfiguration();
    Engine::Task LoadOfflineConfiguration();
    // Callbacks for the services that hold on to them: they do nothing once this is gone.
    std::function<void(Kavora::GameConfig)> ConfigReceiver();
    std::function<void(std::string)> KvuidReceiver();
    void CrossFade(float opacity) const;
    double SecondsSinceStart() const;
    const Kavora::GameInfo& BuildSettings() const;

    // Steady seconds when the boot task began.
    double startLoadingTime = 0.0;
    bool isInternetConnected = false;
    bool isDeviceLoaded = false;
};

#pragma once

#include "engine/core/events/ActionList.h"
#include "game/sdk/singletons/SingletonPersistent.h"

namespace Kavora {

// Starts the ad mediation SDK when the boot sequence asks for it and passes the SDK's report that
// it is ready on to what scene data binds to onInitialized (the ad orchestrator's Initialize).
// A persistent singleton placed with the run-wide services; the set-up happens once per run.
class AdMediationSdkSetup final : public Utilities::SingletonPersistent<AdMediationSdkSetup> {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    // Invoked each time the SDK reports that its initialisation has finished.
    Engine::ActionList<> onInitialized;

    // Subscribes to the SDK's report and starts the SDK; an SDK that is already initialised is
    // reported at once. Later calls do nothing.
    void SetUp();
    bool IsSetUp() const { return setUp_; }

private:
    void OnSdkInitialized();

    bool setUp_ = false;
};

}  // namespace Kavora

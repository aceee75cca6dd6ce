/*
 * Turns the chosen event type into two reports about the current level, one to the analytics
 * manager and one to the tracking manager. ExcecuteStep picks the base name of the tracking event,
 * Report does both deliveries, and the step then ends whatever could be delivered. The two
 * deliveries depend on different objects, so one can be skipped while the other still goes out.
 */
#include "game/level-flow/sequencer/AnalyticsStep.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/reflection/EnumNames.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/core/text/CompositeFormat.h"
#include "game/level-flow/AnalyticsManager.h"
#include "game/level-flow/GameApplication.h"
#include "game/level-flow/ProgressionManager.h"
#include "game/sdk/tracking/EventsDef.h"
#include "game/sdk/tracking/TrackingManager.h"

namespace Quorvel::Sequences::Detail {

void AnalyticsStep::RegisterType(Engine::TypeRegistry& registry) {
    Engine::EnumNames<AnalyticsEventType>::Set({{AnalyticsEventType::levelCompleted, "levelCompleted"},
                                                {AnalyticsEventType::addLevelAttempt, "addLevelAttempt"}});
    registry.Register<AnalyticsStep, SequenceStep>("AnalyticsStep")
        .Field("eventType", &AnalyticsStep::eventType)
        .Injected("analyticsManager", &AnalyticsStep::analyticsManager)
        .Injected("progressionManager", &AnalyticsStep::progressionManager);
}

void AnalyticsStep::ExcecuteStep() {
    switch (eventType) {
        case AnalyticsEventType::levelCompleted:
            Report(Kavora::SDK::EventsDef::COMPLETED_LEVEL);
            break;
        case AnalyticsEventType::addLevelAttempt:
            Report(Kavora::SDK::EventsDef::LEVEL_ATTEMPTS);
            break;
        default:
            break;  // any other value reports nothing
    }
    EndStep();
}

// Called only for the two known event types, which is why the choice between a try and a
// completion below needs no third case.
void AnalyticsStep::Report(std::string_view baseName) {
    const ProgressionManager* progression = progressionManager.Get();
    Backend::AnalyticsManager* analytics = analyticsManager.Get();
    // The scene id comes from the progression and goes to the analytics manager, so both are
    // needed here. If both are missing, the message names the progression manager.
    if (progression == nullptr || analytics == nullptr) {
        Engine::Log::Error(std::string("AnalyticsStep has no ") +
                               (progression == nullptr ? "progression manager" : "analytics manager") +
                               ": the level's counter and log line are skipped",
                           Object().Name());
    } else {
        const std::string sceneId = progression->GetCurrentPlayerProgressionSceneInfo().sceneId;
        if (eventType == AnalyticsEventType::addLevelAttempt) {
            analytics->AddLevelTry(sceneId);
        } else {
            analytics->SendCompletedLevelEvent(sceneId);
        }
    }

    const GameApplication* application = GameApplication::Instance();
    // The level's index and name come from the application, not from the progression manager, so
    // this part also runs after the error above.
    if (application == nullptr) {
        Engine::Log::Error("AnalyticsStep finds no GameApplication: no tracking event is sent",
                           Object().Name());
        return;
    }
    // With the base name completed_level and a level index of 3, the event name becomes
    // completed_level_3.
    const std::string eventName =
        Engine::CompositeFormat::Format("{0}_{1}", baseName, application->GetLevelIndex()).text;
    Kavora::SDK::TrackingManager::Instance()->SendEvent(eventName, application->GetLevelName());
}

}  // namespace Quorvel::Sequences::Detail

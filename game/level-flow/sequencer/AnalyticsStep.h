#pragma once

#include <string_view>

#include "engine/core/Handle.h"
#include "game/level-flow/AnalyticsEventType.h"
#include "game/level-flow/sequencer/SequenceStep.h"

class ProgressionManager;
namespace Backend {
class AnalyticsManager;
}

namespace Quorvel::Sequences::Detail {

// Reports the current level: counts a try (addLevelAttempt) or logs its completion
// (levelCompleted) in the analytics manager, then sends the tracking event "level_attempts_N" or
// "completed_level_N" (N: the level's one-based position in the configured list) with the level's
// name as its value. It reports the level that is current when it runs, so in a win sequence it
// comes before the step that advances the progression. Ends at once.
class AnalyticsStep : public SequenceStep {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    AnalyticsEventType eventType = AnalyticsEventType::levelCompleted;
    Engine::Handle<Backend::AnalyticsManager> analyticsManager;
    Engine::Handle<ProgressionManager> progressionManager;

protected:
    void ExcecuteStep() override;

private:
    void Report(std::string_view baseName);
};

}  // namespace Quorvel::Sequences::Detail

/*
 * Registers the event log's methods under the names that the tests' clips use, so that animation
 * events can reach them.
 */
#include "engine/animation/tests/AnimationTestDoubles.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "engine/tests/EngineTestTypes.h"

namespace Engine::Testing {

void RegisterAnimationTestTypes(TypeRegistry& registry) {
    registry.Register<EventLog, Component>("AnimationTest.EventLog")
        .Method("Hit", &EventLog::Hit)
        .Method("Say", &EventLog::Say);
}

}  // namespace Engine::Testing

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/core/Component.h"
#include "engine/core/reflection/RegistrationError.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "game/GameTypes.h"

namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

std::size_t TypeCount(const Engine::TypeRegistry& registry) {
    std::size_t count = 0;
    registry.ForEach([&count](const Engine::TypeInfo&) { ++count; });
    registry.ForEachRecord([&count](const Engine::RecordInfo&) { ++count; });
    return count;
}

// The game's subsystems register in a valid order (bases first) after the engine's, and only then.
TEST(GameTypesTest, TheGamesTypesNeedTheEnginesFirstAndRegisterOnce) {
    Engine::TypeRegistry registry;
    try {
        RegisterGameTypes(registry);
        ADD_FAILURE() << "the game's types registered without the engine's";
    } catch (const Engine::RegistrationError& error) {
        EXPECT_THAT(error.what(), HasSubstr("need the engine types"));
    }
    EXPECT_EQ(TypeCount(registry), 0u);

    Engine::RegisterEngineTypes(registry);
    RegisterGameTypes(registry);
    const std::size_t registered = TypeCount(registry);
    EXPECT_NE(registry.Find("RateUsButton"), nullptr);
    EXPECT_NE(registry.FindRecord("GameSceneInfo"), nullptr);
    RegisterGameTypes(registry);
    EXPECT_EQ(TypeCount(registry), registered);
}

// Components are found by the lineage of their registered bases: for every registered class, the
// lineage agrees with C++ about every other registered class (a registration that named a base
// past a registered class in between would hide the class from lookups of that one).
TEST(GameTypesTest, EveryRegisteredLineageAgreesWithTheCxxClasses) {
    const Engine::TypeRegistry& registry = Engine::TypeRegistry::Instance();
    std::vector<std::string> disagreements;
    std::size_t checked = 0;
    registry.ForEach([&](const Engine::TypeInfo& type) {
        const std::unique_ptr<Engine::Component> made = type.Create();
        if (!made) {
            return;  // abstract
        }
        ++checked;
        registry.ForEach([&](const Engine::TypeInfo& other) {
            if (type.IsA(other) != other.IsInstance(*made)) {
                disagreements.push_back(type.Name() + (type.IsA(other) ? " is not a " : " is a ") +
                                        other.Name());
            }
        });
    });
    EXPECT_GT(checked, 100u);
    EXPECT_THAT(disagreements, IsEmpty());
}

}  // namespace

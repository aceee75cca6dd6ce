#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/EngineTypes.h"
#include "engine/core/reflection/RegistrationError.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "game/GameTypes.h"

namespace {

using ::testing::HasSubstr;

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

}  // namespace

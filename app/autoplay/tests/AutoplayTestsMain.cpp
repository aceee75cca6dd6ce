// The autoplay's suite: the engine's and the game's types, and the scripted back end in test
// worlds.
#include "engine/EngineTypes.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/testing/RunTests.h"
#include "game/GameTypes.h"

int main(int argc, char** argv) {
    Engine::TypeRegistry& types = Engine::TypeRegistry::Instance();
    Engine::RegisterEngineTypes(types);
    RegisterGameTypes(types);
    return Engine::Testing::RunTests(argc, argv);
}

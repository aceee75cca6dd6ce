// The window module loader's suite: the engine's types, and the scripted back end in test worlds.
#include "engine/EngineTypes.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/testing/RunTests.h"

int main(int argc, char** argv) {
    Engine::RegisterEngineTypes(Engine::TypeRegistry::Instance());
    return Engine::Testing::RunTests(argc, argv);
}

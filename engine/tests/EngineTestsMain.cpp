// The engine's suite: the engine's types and the tests' own, and the scripted back end (the test
// world's default) in every test world.
#include "engine/EngineTypes.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/testing/RunTests.h"
#include "engine/tests/EngineTestTypes.h"

int main(int argc, char** argv) {
    Engine::TypeRegistry& types = Engine::TypeRegistry::Instance();
    Engine::RegisterEngineTypes(types);
    Engine::Testing::RegisterAnimationTestTypes(types);
    Engine::Testing::RegisterComponentLookupTestTypes(types);
    Engine::Testing::RegisterDiTestTypes(types);
    Engine::Testing::RegisterEventTestTypes(types);
    Engine::Testing::RegisterFrameHooksTestTypes(types);
    Engine::Testing::RegisterMediaAssetTestTypes(types);
    Engine::Testing::RegisterSceneDocumentTestTypes(types);
    Engine::Testing::RegisterSceneTestTypes(types);
    return Engine::Testing::RunTests(argc, argv);
}

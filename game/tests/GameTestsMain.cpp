// The game's suite: the engine's and the game's types and the tests' own; every test world gets
// the desktop stand-ins (URLs recorded, never opened), as a program's world does.
#include "engine/EngineTypes.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/testing/RunTests.h"
#include "engine/testing/TestWorld.h"
#include "game/GameTypes.h"
#include "game/tests/GameTestTypes.h"
#include "platform/desktop/DesktopBackEnd.h"

int main(int argc, char** argv) {
    Engine::TypeRegistry& types = Engine::TypeRegistry::Instance();
    Engine::RegisterEngineTypes(types);
    RegisterGameTypes(types);
    RegisterContagionTestTypes(types);
    RegisterEventChannelTestTypes(types);
    RegisterLevelScenesTestTypes(types);
    RegisterLocalizedControlsTestTypes(types);
    Engine::Testing::TestWorld::UseBackEnd(&Desktop::DesktopBackEnd::MakeDefault);
    return Engine::Testing::RunTests(argc, argv);
}

// The desktop back end's suite: the engine's types, and the desktop stand-ins in every test world.
#include "engine/EngineTypes.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/testing/RunTests.h"
#include "engine/testing/TestWorld.h"
#include "platform/desktop/DesktopBackEnd.h"

int main(int argc, char** argv) {
    Engine::RegisterEngineTypes(Engine::TypeRegistry::Instance());
    Engine::Testing::TestWorld::UseBackEnd(&Desktop::DesktopBackEnd::MakeDefault);
    return Engine::Testing::RunTests(argc, argv);
}

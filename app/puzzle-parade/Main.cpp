// puzzle-parade: the game in a window, or headless (see --help).
#include <cstdio>

#include "app/demo/DemoTypes.h"
#include "app/puzzle-parade/CommandLine.h"
#include "app/puzzle-parade/Program.h"
#include "engine/EngineTypes.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "game/GameTypes.h"

int main(int argc, char** argv) {
    const App::CommandLine::Parsed parsed = App::CommandLine::Parse(argc, argv);
    std::fputs(parsed.output.c_str(), stdout);
    std::fputs(parsed.error.c_str(), stderr);
    if (!parsed.options) {
        return parsed.exitCode;
    }
    // What scene data may name: the engine's types, the game's, and the demo scene's.
    Engine::TypeRegistry& types = Engine::TypeRegistry::Instance();
    Engine::RegisterEngineTypes(types);
    RegisterGameTypes(types);
    Demo::RegisterDemoTypes(types);
    return App::Program::Run(*parsed.options, argc > 0 ? argv[0] : "puzzle-parade");
}

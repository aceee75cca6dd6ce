// The main of every benchmark program: the engine's and the game's types registered, as a
// program registers them, then the benchmarks run.
#include <benchmark/benchmark.h>

#include "engine/EngineTypes.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "game/GameTypes.h"

int main(int argc, char** argv) {
    Engine::TypeRegistry& types = Engine::TypeRegistry::Instance();
    Engine::RegisterEngineTypes(types);
    RegisterGameTypes(types);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The content validator: checks every scene document and asset of a content folder (the
// repository's content/ unless one is given), then the references between its files that the
// level flow follows, and lists the problems, one per line.
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

#include "app/demo/DemoTypes.h"
#include "engine/EngineTypes.h"
#include "engine/core/Log.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/scene/AssetStore.h"
#include "engine/scene/ContentValidator.h"
#include "game/GameTypes.h"
#include "game/level-flow/LevelReferences.h"

int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h"))) {
        std::fprintf(stderr, "usage: content-validator [content-folder]\n");
        return 2;
    }
    // Every type the game's and the demo's scenes may name.
    Engine::TypeRegistry& types = Engine::TypeRegistry::Instance();
    Engine::RegisterEngineTypes(types);
    RegisterGameTypes(types);
    Demo::RegisterDemoTypes(types);
    const std::filesystem::path folder =
        argc == 2 ? std::filesystem::path(argv[1]) : std::filesystem::path("content");
    // The report lists every problem; the log would print each one a second time.
    Engine::Log::SetStandardErrorEnabled(false);
    Engine::ContentReport report = Engine::ContentValidator::Validate(folder);
    for (Engine::ContentError& error : LevelReferences::Check(folder)) {
        report.errors.push_back(std::move(error));
    }
    Engine::Log::SetStandardErrorEnabled(true);
    for (const Engine::ContentError& error : report.errors) {
        std::fprintf(stderr, "%s\n", Engine::Log::Escape(error.Text()).c_str());
    }
    std::printf("content-validator: %zu document(s), %zu asset(s), %zu problem(s)\n", report.documents,
                report.assets, report.errors.size());
    return report.errors.empty() ? 0 : 1;
}

// Scene documents against arbitrary text: parsed and built into the world as the scene catalog
// builds a document, with every type the game's scenes may name registered and the assets of the
// repository's content folder at hand, then destroyed again. A document that is not JSON is
// refused; anything else builds what it can and reports the rest, and no failure stops the game.
// Where the quick parse of plain documents reads the text, it gives what the library's parser
// gives.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/demo/DemoTypes.h"
#include "engine/EngineTypes.h"
#include "engine/core/SceneObject.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/core/text/JsonQuickParser.h"
#include "engine/scene/AssetStore.h"
#include "engine/scene/SceneBuilder.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzWorld.h"
#include "game/GameTypes.h"

namespace {

constexpr const char* kFile = "scenes/Fuzz.json";
// The store keeps every asset and every failure; past this many failures a fresh one starts, so
// that a long run does not grow without bound.
constexpr std::size_t kStoreErrorsBeforeRenewal = 5000;

struct Harness {
    Harness() {
        Engine::TypeRegistry& types = Engine::TypeRegistry::Instance();
        Engine::RegisterEngineTypes(types);
        RegisterGameTypes(types);
        Demo::RegisterDemoTypes(types);
    }

    Engine::AssetStore& Store() {
        if (store == nullptr || store->Errors().size() > kStoreErrorsBeforeRenewal) {
            store = std::make_unique<Engine::AssetStore>(world.World());
        }
        return *store;
    }

    Fuzz::FuzzWorld world;
    std::unique_ptr<Engine::AssetStore> store;
};

Harness& TheHarness() {
    static Harness harness;
    return harness;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Harness& harness = TheHarness();
    const std::string_view text = Fuzz::TextOf(data, size);
    if (const std::optional<Engine::Json> quick =
            Engine::JsonQuickParser<Engine::Json>::Parse(text, Engine::SceneBuilder::kMaxDepth)) {
        std::optional<Engine::Json> parsed;
        try {
            parsed = Engine::Json::parse(text);
        } catch (const Engine::Json::exception&) {
        }
        Fuzz::Require(parsed && parsed->dump() == quick->dump(),
                      "the quick parse of a document gives what the library's parser gives");
    }
    std::vector<Engine::ContentError> errors;
    const std::optional<Engine::Json> document = Engine::SceneBuilder::Parse(text, kFile, errors);
    if (!document) {
        Fuzz::Require(!errors.empty(), "a document that does not parse is reported");
        return 0;
    }
    Engine::World& world = harness.world.World();
    Engine::SceneBuilder builder(world, harness.Store());
    Engine::SceneBuild build;
    try {
        build = builder.Build(*document, kFile, false);
    } catch (const std::exception&) {
        // The catalog keeps what was built before such a failure; the objects are found below.
    }
    for (Engine::SceneObject* object : world.RootObjects()) {
        world.DestroyImmediate(*object);
    }
    return 0;
}

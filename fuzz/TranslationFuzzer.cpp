// The translation table against arbitrary text: loaded as the game loads it (a text asset of the
// content folder, which must be UTF-8), built into the id -> text table of each language, and
// every text of it formatted with arguments, as labels show them.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/scene/AssetStore.h"
#include "engine/scene/TextAsset.h"
#include "fuzz/FuzzWorld.h"
#include "game/GameTypes.h"
#include "game/meta/LocalizationManager.h"
#include "game/meta/LocalizationTextType.h"

namespace {

constexpr const char* kTableFile = "Texts.tsv";

struct Harness {
    Harness() {
        Engine::TypeRegistry& types = Engine::TypeRegistry::Instance();
        Engine::RegisterEngineTypes(types);
        RegisterGameTypes(types);
        manager =
            &world.World().CreateObject("Localization").AddComponent<Localization::LocalizationManager>();
        std::filesystem::create_directories(Content());
    }

    // The content folder the table is read from.
    std::filesystem::path Content() const { return world.Scratch() / "content"; }

    Fuzz::FuzzWorld world;
    Localization::LocalizationManager* manager = nullptr;
};

Harness& TheHarness() {
    static Harness harness;
    return harness;
}

// The table as the asset store loads it; none when it does not load (text that is not UTF-8).
std::shared_ptr<const Engine::TextAsset> LoadTable(Harness& harness, const std::uint8_t* data,
                                                   std::size_t size) {
    Fuzz::FuzzWorld::WriteFile(harness.Content() / kTableFile, data, size);
    // A store of its own each time: the world's keeps every asset for the whole run.
    Engine::AssetStore store(harness.world.World());
    store.SetRoot(harness.Content());
    std::string error;
    return store.Load<Engine::TextAsset>(kTableFile, &error);
}

void ShowEveryText(Localization::LocalizationManager& manager) {
    const std::vector<std::string> arguments = {"7", "Level 3", ""};
    std::vector<std::string> ids;
    ids.reserve(manager.localizationTexts.size());
    for (const auto& [id, text] : manager.localizationTexts) {
        ids.push_back(id);
    }
    for (const std::string& id : ids) {
        (void)manager.GetLocalizedTextWithId(id, arguments);
    }
    for (const auto type : {Localization::LocalizationTextType::objective,
                            Localization::LocalizationTextType::secondaryObjective,
                            Localization::LocalizationTextType::punchLine}) {
        (void)manager.GetLevelLocalizationText("L1", type);
    }
    (void)manager.GetRandomPositiveReinforcementText();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Harness& harness = TheHarness();
    Localization::LocalizationManager& manager = *harness.manager;
    manager.localizationFile = LoadTable(harness, data, size);
    if (manager.localizationFile == nullptr) {
        return 0;
    }
    for (const auto language :
         {Engine::SystemLanguage::English, Engine::SystemLanguage::Spanish, Engine::SystemLanguage::Japanese,
          Engine::SystemLanguage::ChineseSimplified}) {
        manager.ConstructLocalizationDict(language);
        ShowEveryText(manager);
    }
    return 0;
}

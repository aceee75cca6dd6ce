// Sections: the translation table, objects of a document, the checks, Check.
#include "game/level-flow/LevelReferences.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/core/time/FixedStepClock.h"
#include "engine/scene/AssetStore.h"
#include "engine/scene/Json.h"
#include "engine/scene/SceneCatalog.h"
#include "engine/scene/TextAsset.h"
#include "game/level-flow/GameSceneProgression.h"
#include "game/level-flow/MiniGameManager.h"
#include "game/level-flow/ProgressionManager.h"
#include "game/meta/LocalizationManager.h"

namespace {

namespace fs = std::filesystem;
using Engine::ContentError;

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// ---- the translation table ----

// Which languages have a text for each id, and which of the languages the header lacks. The first
// line of an id counts, as in the game.
struct TextTable {
    std::vector<std::string> missingColumns;
    // An id can be present with an empty set, which differs from an id the table does not know.
    // The transparent comparison allows lookups by string_view without building a string.
    std::map<std::string, std::set<std::string>, std::less<>> languages;
};

// Splits at tabs and keeps empty cells, so that a position in the header matches the same position
// in a row: "a", tab, tab, "b" gives "a", "" and "b". An empty line gives one empty cell, which is
// why callers may use front() unchecked. The views point into the caller's text and must not
// outlive it.
std::vector<std::string_view> Cells(std::string_view line) {
    std::vector<std::string_view> cells;
    for (std::size_t start = 0;;) {
        const std::size_t tab = line.find('\t', start);
        cells.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
        if (tab == std::string_view::npos) {
            return cells;
        }
        start = tab + 1;
    }
}

// Works in two passes: the header first settles which column belongs to which language, then each
// later line records the languages whose cell is filled. The lines are views into the text, but
// the result owns its strings and may outlive it.
TextTable ReadTable(std::string_view text) {
    std::vector<std::string_view> lines;
    // The <= lets an empty text still yield one empty line, so lines.front() below is valid. A
    // "\r\n" pair ends two lines, the second one empty; such lines have no id and are skipped
    // later.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    TextTable table;
    const std::vector<std::string_view> header = Cells(lines.front());
    std::map<std::string, std::size_t> columns;
    for (const char* language : LevelReferences::kLanguages) {
        // The search starts at the second cell because the first column holds the ids. Cells
        // returns at least one cell, so begin() + 1 stays within range. For the header "id", "EN",
        // "SP", the language SP gets column 2.
        const auto found = std::find(header.begin() + 1, header.end(), language);
        if (found == header.end()) {
            table.missingColumns.emplace_back(language);
        } else {
            columns[language] = static_cast<std::size_t>(found - header.begin());
        }
    }
    for (std::size_t index = 1; index < lines.size(); ++index) {
        const std::vector<std::string_view> cells = Cells(lines[index]);
        // A repeated id is skipped even when its first line lacks a text that the later line has.
        if (cells.front().empty() || table.languages.contains(cells.front())) {
            continue;
        }
        // The entry is made before a cell is looked at, so an id without texts counts as known and
        // gets its languages listed one by one.
        std::set<std::string>& present = table.languages[std::string(cells.front())];
        for (const auto& [language, column] : columns) {
            // A row may end before the header does; a cell beyond its end counts as an empty text.
            if (column < cells.size() && !cells[column].empty()) {
                present.insert(language);
            }
        }
    }
    return table;
}

// "" when the id has a text in every language the header has; else where it lacks one.
std::string MissingLanguages(const TextTable& table, std::string_view id) {
    const auto found = table.languages.find(id);
    if (found == table.languages.end()) {
        return "any language";
    }
    std::string missing;
    // Going through kLanguages rather than the set fixes the order in the message. A language
    // without a column is left out here, because CheckTexts reports it once for the whole table.
    // If the header lacks JA and the id has only EN, the result is "SP, ZH".
    for (const char* language : LevelReferences::kLanguages) {
        const bool column = std::find(table.missingColumns.begin(), table.missingColumns.end(), language) ==
                            table.missingColumns.end();
        if (column && !found->second.contains(language)) {
            missing += (missing.empty() ? "" : ", ") + std::string(language);
        }
    }
    return missing;
}

// ---- objects of a document ----

template <class T>
void Collect(const Engine::SceneObject& object, std::vector<T*>& found) {
    // The cast also accepts derived classes, so asking for MiniGameManager finds the manager of
    // whichever mechanic the scene uses. An object's own components are added before those of its
    // children, which puts the results in depth-first order.
    for (const auto& component : object.Components()) {
        if (auto* typed = dynamic_cast<T*>(component.get())) {
            found.push_back(typed);
        }
    }
    for (const Engine::Transform* child : object.GetTransform().Children()) {
        Collect(child->Object(), found);
    }
}

// Roots whose handle no longer leads to an object are passed over. The result holds plain pointers
// into the objects, so it must not be followed once they are destroyed.
template <class T>
std::vector<T*> CollectAll(const std::vector<Engine::Handle<Engine::SceneObject>>& roots) {
    std::vector<T*> found;
    for (const auto& root : roots) {
        if (const Engine::SceneObject* object = root.Get()) {
            Collect(*object, found);
        }
    }
    return found;
}

// ---- the checks ----

class Checker {
public:
    // The root has to be set before Run, since the lookups and builds there name documents by
    // paths relative to the content folder.
    explicit Checker(const fs::path& folder)
        : world_(std::make_unique<Engine::FixedStepClock>()),
          store_(Engine::AssetStore::Of(world_)),
          catalog_(Engine::SceneCatalog::Of(world_)) {
        store_.SetRoot(folder);
    }

    // Builds the run-wide document first, because its ProgressionManager and LocalizationManager
    // say which records and which table to check. Meant for one call per Checker: the collected
    // errors are moved out at the end.
    std::vector<ContentError> Run() {
        const std::string runWide(Engine::SceneCatalog::kRunWideDocument);
        if (!store_.Exists(runWide)) {
            return {};
        }
        // These objects stay in world_ until the Checker goes, unlike the level scenes, because
        // the checks below keep using pointers into them.
        const Engine::SceneBuild build = catalog_.BuildDocument(runWide, false);
        const auto progressions = CollectAll<ProgressionManager>(build.roots);
        const auto localizations = CollectAll<Localization::LocalizationManager>(build.roots);
        const std::string file = store_.DisplayPath(runWide);
        // Without a record list the other checks have nothing to compare with, so the run ends
        // here. A missing translation table, further down, costs only the text check.
        if (progressions.empty() || progressions.front()->baseProgression == nullptr) {
            Add(file,
                "no ProgressionManager with a scene-record list (baseProgression): no level can be played");
            // The move is written out because found_ is a member; returning it plainly would copy
            // the vector.
            return std::move(found_);
        }
        const ProgressionManager& progression = *progressions.front();
        CheckRecords(progression);
        // Only the document's existence is checked here; this scene is not required to hold a
        // mini-game manager.
        if (const std::string& comingSoon = progression.comingSoonScene.sceneName; !HasScene(comingSoon)) {
            Add(file, "the coming-soon record: no scene document " + ScenePath(comingSoon));
        }
        CheckConfiguration(progression);
        if (localizations.empty() || localizations.front()->localizationFile == nullptr) {
            Add(file,
                "no LocalizationManager with a translation table (localizationFile): no text can be shown");
        } else {
            CheckTexts(progression, *localizations.front());
        }
        return std::move(found_);
    }

private:
    static std::string ScenePath(std::string_view scene) {
        return std::string(Engine::SceneCatalog::kScenesFolder) + "/" + std::string(scene) + ".json";
    }
    // The empty name is tested first, since ScenePath would turn it into a path ending in
    // "/.json".
    bool HasScene(std::string_view scene) const { return !scene.empty() && store_.Exists(ScenePath(scene)); }
    void Add(const std::string& file, std::string message) {
        found_.push_back({file, {}, {}, {}, std::move(message)});
    }

    // Every record names a scene document with exactly one mini-game manager.
    void CheckRecords(const ProgressionManager& progression) {
        const std::string file = store_.DisplayPath(progression.baseProgression->AssetPath());
        // Records may share a scene. The verdict is kept so that the scene is built once, while
        // each record that names it still gets its own error.
        std::map<std::string, std::string> verdicts;  // scene -> "" or what is wrong with it
        for (const GameSceneInfo& record : progression.baseProgression->miniGames) {
            if (!verdicts.contains(record.sceneName)) {
                verdicts[record.sceneName] = SceneVerdict(record.sceneName);
            }
            if (const std::string& verdict = verdicts[record.sceneName]; !verdict.empty()) {
                Add(file, "scene record " + Quoted(record.sceneId) + ": " + verdict);
            }
        }
    }

    // Returns "" for a good scene, else the end of a sentence that CheckRecords completes with the
    // record's id. The scene is built for real, so managers are found at any depth of its
    // hierarchy.
    std::string SceneVerdict(const std::string& scene) {
        if (!HasScene(scene)) {
            return "no scene document " + ScenePath(scene);
        }
        const Engine::SceneBuild build = catalog_.BuildDocument(ScenePath(scene), false);
        const std::vector<MiniGameManager*> managers = CollectAll<MiniGameManager>(build.roots);
        // The paths are gathered while the objects still exist. After the destroy loop the
        // pointers in managers are dead and only their number may be used.
        std::string names;
        for (const MiniGameManager* manager : managers) {
            names += (names.empty() ? "" : ", ") + manager->Object().HierarchyPath();
        }
        // Each scene is taken down before the next is built, so that the levels do not pile up in
        // the shared world.
        for (const auto& root : build.roots) {
            if (Engine::SceneObject* object = root.Get()) {
                world_.DestroyImmediate(*object);
            }
        }
        if (managers.size() == 1) {
            return {};
        }
        return managers.empty() ? "the scene " + scene + " holds no mini-game manager"
                                : "the scene " + scene + " holds " + std::to_string(managers.size()) +
                                      " mini-game managers (" + names + "): a level has exactly one";
    }

    // Every level id of the default configuration has a scene record. The configuration's own
    // faults are config-tool's to report.
    void CheckConfiguration(const ProgressionManager& progression) {
        std::string text;
        std::string error;
        if (!store_.Exists(LevelReferences::kDefaultConfiguration) ||
            !store_.ReadText(LevelReferences::kDefaultConfiguration, text, error)) {
            return;
        }
        // With exceptions switched off, malformed text gives a discarded value instead of a throw,
        // and is_object() then turns it away.
        const Engine::Json config = Engine::Json::parse(text, nullptr, false);
        if (!config.is_object() || !config.contains("levelsData") || !config["levelsData"].is_array()) {
            return;
        }
        const auto& records = progression.baseProgression->miniGames;
        for (const Engine::Json& level : config["levelsData"]) {
            if (!level.is_string()) {
                continue;
            }
            const auto id = level.get<std::string>();
            // Ids are compared exactly, including case. An id listed twice without a record is
            // reported twice.
            if (std::none_of(records.begin(), records.end(),
                             [&id](const auto& r) { return r.sceneId == id; })) {
                Add(store_.DisplayPath(LevelReferences::kDefaultConfiguration),
                    "level " + Quoted(id) + ": no scene record in " +
                        store_.DisplayPath(progression.baseProgression->AssetPath()));
            }
        }
    }

    // Every level's three texts and every praise phrase the HUD can draw, in every language.
    void CheckTexts(const ProgressionManager& progression, const Localization::LocalizationManager& texts) {
        const TextTable table = ReadTable(texts.localizationFile->Text());
        const std::string file = store_.DisplayPath(texts.localizationFile->AssetPath());
        for (const std::string& language : table.missingColumns) {
            Add(file,
                "the header has no " + Quoted(language) + " column: those players read the first column");
        }
        // The suffix is appended to the level id to form the table's id: level "A1" needs the rows
        // "A1", "A1 mid" and "A1 win".
        const std::pair<const char*, const char*> kinds[] = {
            {"", "objective"}, {" mid", "secondary objective"}, {" win", "punch line"}};
        std::set<std::string> levels;
        for (const GameSceneInfo& record : progression.baseProgression->miniGames) {
            // A repeated level id would only produce the same errors again.
            if (!levels.insert(record.sceneId).second) {
                continue;
            }
            for (const auto& [suffix, kind] : kinds) {
                const std::string id = record.sceneId + suffix;
                if (const std::string missing = MissingLanguages(table, id); !missing.empty()) {
                    Add(file, "level " + Quoted(record.sceneId) + ": no " + kind + " (" + Quoted(id) +
                                  ") in " + missing);
                }
            }
        }
        // The HUD draws a number from 1 to the count (1 when the count is below it).
        for (std::int32_t n = 1; n <= std::max(1, texts.positiveTextCount); ++n) {
            const std::string id = "ENDING_PHRASE_" + std::to_string(n);
            if (const std::string missing = MissingLanguages(table, id); !missing.empty()) {
                Add(file, "praise " + std::to_string(n) + " of positiveTextCount " +
                              std::to_string(texts.positiveTextCount) + ": no phrase (" + Quoted(id) +
                              ") in " + missing);
            }
        }
    }

    // Must stay declared before the two references: members are initialised in declaration order,
    // and both references are obtained from this world.
    Engine::World world_;
    Engine::AssetStore& store_;
    Engine::SceneCatalog& catalog_;
    std::vector<ContentError> found_;
};

}  // namespace

// ---- Check ----

std::vector<ContentError> LevelReferences::Check(const fs::path& contentFolder) {
    // Each call gets its own Checker and world, which are destroyed once the errors are returned.
    return Checker(contentFolder).Run();
}

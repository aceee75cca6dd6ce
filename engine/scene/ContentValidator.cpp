/*
 * Checks a whole content folder by loading it into a private world and collecting what goes wrong.
 * The files are listed and sorted first, then each is either built as a scene document through the
 * world's catalog or loaded by its kind through the asset store. The components of a built
 * document go through the content checks of their classes before its objects are destroyed. The
 * catalog and the store gather their own errors on the way, so the report is put together at the
 * end: their problems first, the check results after them.
 */
#include "engine/scene/ContentValidator.h"

#include <algorithm>
#include <set>
#include <string>
#include <system_error>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/core/time/FixedStepClock.h"
#include "engine/scene/AssetStore.h"
#include "engine/scene/SceneCatalog.h"

namespace Engine {
namespace {

// Files that are not content: notes beside it and hidden files.
// Sources the build turns into built-in files (the default configuration) are checked by their
// own tools, not loaded as assets.
constexpr std::string_view kBuildSourcesFolder = "config";

// Takes a path relative to the content folder, and a dot at the start of any part hides the file,
// so "art/.cache/a.png" is skipped as well as ".notes". The build sources folder counts only as
// the first part of the path: "config/a.json" is skipped, "scenes/config/a.json" is not.
bool Ignored(const std::filesystem::path& relative) {
    for (const auto& part : relative) {
        if (part.string().starts_with('.')) {
            return true;
        }
    }
    return relative.extension() == ".md" || (!relative.empty() && *relative.begin() == kBuildSourcesFolder);
}

// Runs the content checks of every component of the object and its children (those of each
// component's class and of its bases).
void RunContentChecks(const SceneObject& object, const std::string& file, std::vector<ContentError>& found) {
    for (const auto& component : object.Components()) {
        const TypeInfo* type = TypeRegistry::Instance().Of(*component);
        // With no registered type the loop body never runs, which is why type->Name() below needs
        // no null test. Problems from a base class's check are still reported under the
        // component's own type.
        for (const TypeInfo* level = type; level != nullptr; level = level->Base()) {
            for (const TypeInfo::ContentCheck& check : level->OwnContentChecks()) {
                for (std::string& problem : check(*component)) {
                    found.push_back({file, object.HierarchyPath(), type->Name(), {}, std::move(problem)});
                }
            }
        }
    }
    for (const Transform* child : object.GetTransform().Children()) {
        RunContentChecks(child->Object(), file, found);
    }
}

// Compares the parent folder exactly, so a JSON file in a subfolder of the scenes folder is loaded
// as an asset, not built as a document.
bool IsDocument(const std::filesystem::path& relative) {
    const auto parent = relative.parent_path().generic_string();
    return (parent == SceneCatalog::kScenesFolder && relative.extension() == ".json") ||
           relative.generic_string() == SceneCatalog::kRunWideDocument;
}

}  // namespace

ContentReport ContentValidator::Validate(const std::filesystem::path& contentFolder) {
    ContentReport report;
    World world(std::make_unique<FixedStepClock>());
    AssetStore& store = AssetStore::Of(world);
    // The root has to be set before DisplayPath is used for messages and before anything is
    // loaded.
    store.SetRoot(contentFolder);
    SceneCatalog& catalog = SceneCatalog::Of(world);

    std::error_code error;
    if (!std::filesystem::is_directory(contentFolder, error)) {
        report.errors.push_back({store.DisplayPath(""), {}, {}, {}, "no such content folder"});
        return report;
    }
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::recursive_directory_iterator(contentFolder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        // Shares its error code with the loop condition, so a failure here ends the listing too;
        // the files found until then are still checked.
        if (it->is_regular_file(error)) {
            files.push_back(it->path().lexically_relative(contentFolder));
        }
    }
    if (error) {
        report.errors.push_back(
            {store.DisplayPath(""), {}, {}, {}, "cannot list the folder: " + error.message()});
    }
    // Directory iteration has no fixed order; sorting makes reports of the same content come out
    // alike.
    std::sort(files.begin(), files.end());

    std::vector<ContentError> checked;
    for (const std::filesystem::path& relative : files) {
        if (Ignored(relative)) {
            continue;
        }
        const std::string path = relative.generic_string();
        if (IsDocument(relative)) {
            ++report.documents;
            for (const Handle<SceneObject>& root : catalog.BuildDocument(path, false).roots) {
                if (SceneObject* object = root.Get()) {
                    RunContentChecks(*object, store.DisplayPath(path), checked);
                    // Each document's objects go before the next one is built, so they do not pile
                    // up in the shared world.
                    world.DestroyImmediate(*object);
                }
            }
            continue;
        }
        ++report.assets;
        std::string reason;
        // Only a file whose kind is unknown is reported from here; for known kinds the store's own
        // error list, read below, is the source.
        if (!store.LoadByFileKind(path, reason) && AssetStore::KindForFile(path) == nullptr) {
            report.errors.push_back({store.DisplayPath(path), {}, {}, {}, reason});
        }
    }
    // The catalog's and the store's problems, each once, in the order found.
    std::set<std::string> seen;
    for (const auto* list : {&catalog.Errors(), &store.Errors()}) {
        for (const ContentError& problem : *list) {
            if (seen.insert(problem.Text()).second) {
                report.errors.push_back(problem);
            }
        }
    }
    // Then what the components' own checks found in the documents that were read.
    report.errors.insert(report.errors.end(), checked.begin(), checked.end());
    return report;
}

}  // namespace Engine

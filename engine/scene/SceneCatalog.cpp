/*
 * Turns the documents of a content folder into scene factories on the world. Registration stores
 * only a name and a path; the file is read and parsed each time the factory runs, so a broken
 * document shows up at scene set-up, not at registration. Each factory first gives the run-wide
 * document its chance to be built, then builds its own. Both go through BuildDocument, which logs
 * each problem and adds it to errors_.
 */
#include "engine/scene/SceneCatalog.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/AssetStore.h"

namespace Engine {

SceneCatalog::SceneCatalog(World& world) : world_(&world) {}

SceneCatalog& SceneCatalog::Of(World& world) {
    return world.SystemOf<SceneCatalog>();
}

std::size_t SceneCatalog::RegisterFolder(std::string_view folder) {
    const AssetStore& store = AssetStore::Of(*world_);
    const std::filesystem::path directory = store.Root() / std::filesystem::path(folder);
    std::error_code error;
    std::vector<std::filesystem::path> documents;
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        if (entry.is_regular_file(error) && entry.path().extension() == ".json") {
            documents.push_back(entry.path());
        }
    }
    if (error) {
        Log::Error("Scene catalog: cannot list the scenes folder: " + error.message(),
                   store.DisplayPath(folder));
    }
    // Directory iteration has no specified order, so sorting keeps the registration order the same
    // from run to run.
    std::sort(documents.begin(), documents.end());
    for (const std::filesystem::path& document : documents) {
        Register(document.stem().string(),
                 (std::filesystem::path(folder) / document.filename()).generic_string());
    }
    return documents.size();
}

void SceneCatalog::Register(std::string sceneName, std::string contentPath) {
    // The factory owns its copy of the path but only points at this catalog, so the catalog must
    // outlive every call of it.
    world_->RegisterScene(std::move(sceneName),
                          [this, path = std::move(contentPath)](World&) { BuildScene(path); });
}

void SceneCatalog::BuildScene(const std::string& contentPath) {
    BuildRunWideOnce();
    BuildDocument(contentPath);
}

void SceneCatalog::BuildRunWideOnce() {
    if (runWideBuilt_ || runWidePath_.empty() || !AssetStore::Of(*world_).Exists(runWidePath_)) {
        return;
    }
    // Set before the build, so a run-wide document that fails to parse is not tried again by the
    // next scene. A missing document returns above with the flag still false and is looked for
    // again.
    runWideBuilt_ = true;
    for (const Handle<SceneObject>& root : BuildDocument(runWidePath_).roots) {
        if (SceneObject* object = root.Get()) {
            world_->KeepAcrossScenes(*object);
        }
    }
}

SceneBuild SceneCatalog::BuildDocument(std::string_view contentPath, bool activateRoots) {
    AssetStore& store = AssetStore::Of(*world_);
    const std::string file = store.DisplayPath(contentPath);
    SceneBuild build;
    std::string text;
    std::string error;
    if (!store.ReadText(contentPath, text, error)) {
        build.errors.push_back({file, {}, {}, {}, "cannot read the scene document: " + error});
    } else if (const std::optional<Json> document = SceneBuilder::Parse(text, file, build.errors)) {
        SceneBuilder builder(*world_, store);
        try {
            // Assigned only when Build returns: after a throw the result has no roots.
            build = builder.Build(*document, file, activateRoots);
        } catch (const std::exception& failure) {
            // Nothing stops the game: the scene keeps what was built before the failure.
            build.errors.push_back({file, {}, {}, {}, std::string("building stopped: ") + failure.what()});
        }
    }
    for (const ContentError& problem : build.errors) {
        Log::Error(problem.Text());
        errors_.push_back(problem);
    }
    return build;
}

}  // namespace Engine

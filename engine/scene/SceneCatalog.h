#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/CoreFwd.h"
#include "engine/core/System.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/SceneBuilder.h"

namespace Engine {

// The scenes of the content folder, registered with the world by name: each document of
// "scenes/" becomes a scene whose factory builds it ("scenes/Level1.json" is the scene "Level1").
// The run-wide document ("RunWide.json" unless set otherwise) holds the objects that live for the
// whole run and carry the run-wide context: when it exists it is built at the start of the first
// scene set-up, before that scene's objects and in the same batch, and kept across scenes.
//
// Every problem of a document is logged and kept in Errors(); the scene still gets every object
// and field that could be read.
class SceneCatalog final : public System {
public:
    static constexpr std::string_view kScenesFolder = "scenes";
    static constexpr std::string_view kRunWideDocument = "RunWide.json";

    explicit SceneCatalog(World& world);
    static SceneCatalog& Of(World& world);

    // Registers every "*.json" directly inside the folder (a content path); returns how many.
    std::size_t RegisterFolder(std::string_view folder = kScenesFolder);
    // One document under a scene name.
    void Register(std::string sceneName, std::string contentPath);
    // The content path of the run-wide document; "" for none.
    void SetRunWideDocument(std::string contentPath) { runWidePath_ = std::move(contentPath); }
    bool RunWideBuilt() const { return runWideBuilt_; }

    // Builds a document into the world now: the work of a scene factory, for tools and tests.
    // With activateRoots false its top-level objects stay inactive.
    SceneBuild BuildDocument(std::string_view contentPath, bool activateRoots = true);

    // The problems of every document built so far, in the order found.
    const std::vector<ContentError>& Errors() const { return errors_; }

private:
    void BuildScene(const std::string& contentPath);
    void BuildRunWideOnce();

    World* world_;
    std::string runWidePath_{kRunWideDocument};
    bool runWideBuilt_ = false;
    std::vector<ContentError> errors_;
};

}  // namespace Engine

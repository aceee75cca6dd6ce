/*
 * Gives each test a world, a content folder on disk, and the asset store and scene catalog that
 * work on them. A test first writes its files, then LoadScene registers a scene and loads it into
 * the world, and At and ProbeAt look up the objects that came out. Problems met while loading
 * scenes collect in the catalog, and ErrorTexts reads them back as text. A file has to be written
 * before the load that uses it.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/scene/AssetStore.h"
#include "engine/scene/SceneCatalog.h"
#include "engine/scene/tests/SceneTestTypes.h"
#include "engine/testing/TestWorld.h"

namespace Engine::Testing {

// A test world whose asset store reads a content folder of its own, filled by each test.
class ContentFixture : public ::testing::Test {
protected:
    // The store has to be pointed at the folder here, before a test body can load anything.
    ContentFixture() : content(test.DataFolder() / "content") {
        std::filesystem::create_directories(content / "scenes");
        store.SetRoot(content);
        // The journal is reached through a free function and not through the world, so entries of
        // an earlier test in the same process could still be in it.
        CreateJournal().clear();
    }

    // Missing parent folders are created and an existing file is replaced. Binary mode keeps "\n"
    // a single byte on Windows too.
    void Write(const std::string& path, std::string_view text) const {
        const std::filesystem::path file = content / path;
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary, so the file is flushed and closed when this statement ends,
        // before a load can open it.
        std::ofstream(file, std::ios::binary) << text;
    }
    void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) const {
        const std::filesystem::path file = content / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // A picture with a sprite sheet, a text table, a material, a channel, a settings record and
    // a template document.
    void WriteAssets() const {
        WriteBytes("ui.png", TinyPng());
        Write("ui.sprites.json", R"({"pixelsPerUnit": 2, "sprites": {
            "left": {"rect": [0, 0, 2, 2], "pivot": [0, 0]}, "right": {"rect": [2, 0, 2, 2]}}})");
        Write("texts/table.tsv", "id\tEN\tSP\nHELLO\tHello\tHola\n");
        Write(
            "glow.material.json",
            R"({"texture": "ui.png", "vectors": {"_Texture_ST": [2, 2, 0, 0]}, "colors": {"_Color": [1, 0, 0]}})");
        Write("channels/OnWin.json", R"({"type": "SceneTest.Channel"})");
        Write("settings.json",
              R"({"type": "SceneTest.Settings", "fields": {"baseUrl": "aHR0cA==", "build": 12,
            "plans": [{"title": "p", "steps": [{"label": "s"}]}]}})");
        Write("templates/Coin.template.json", R"({"objects": [{"name": "Coin",
            "components": [{"type": "SceneTest.Probe", "fields": {"object": "Coin/Shine",
                "plan": {"first": {"label": "glint", "target": "Coin/Shine"}}}}],
            "children": [{"name": "Shine"}]}]})");
    }

    // Writes a document as scenes/<name>.json, registers it and loads it at once.
    void LoadScene(const std::string& name, std::string_view document) {
        // A name may be loaded repeatedly: the file is overwritten and the name registered again
        // before the load.
        Write("scenes/" + name + ".json", document);
        catalog.Register(name, "scenes/" + name + ".json");
        world.LoadSceneNow(name);
    }

    // An object by its path from a top-level object, active or not.
    SceneObject* At(std::string_view path) const {
        const std::size_t slash = path.find('/');
        for (SceneObject* root : world.RootObjects()) {
            if (root->Name() != path.substr(0, slash)) {
                continue;
            }
            if (slash == std::string_view::npos) {
                return root;
            }
            // For "Board/Lid" the slash is at 5, so the root must be named "Board" and Find gets
            // "Lid". If this root has no such child, the loop goes on to the next root of the same
            // name.
            if (Transform* found = root->GetTransform().Find(path.substr(slash + 1))) {
                return &found->Object();
            }
        }
        return nullptr;
    }
    Probe& ProbeAt(std::string_view path) const {
        SceneObject* object = At(path);
        EXPECT_NE(object, nullptr) << path;
        Probe* probe = object != nullptr ? object->GetComponent<Probe>() : nullptr;
        EXPECT_NE(probe, nullptr) << path;
        return *probe;
    }

    // This is the catalog's whole list, including what earlier loads of the same test left there.
    std::vector<std::string> ErrorTexts() const {
        std::vector<std::string> texts;
        for (const ContentError& error : catalog.Errors()) {
            texts.push_back(error.Text());
        }
        return texts;
    }

    // The order of these members matters, since they are initialised from top to bottom: world and
    // content need test, and store and catalog need world.
    TestWorld test;
    World& world = test.GetWorld();
    std::filesystem::path content;
    AssetStore& store = AssetStore::Of(world);
    SceneCatalog& catalog = SceneCatalog::Of(world);
};

}  // namespace Engine::Testing

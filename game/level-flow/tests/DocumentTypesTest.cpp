/*
 * Writes asset and scene documents into a content folder under the test's data folder, loads them,
 * and checks that component fields take the values in the JSON and that a shared asset is a single
 * object. The fixture points the asset store at that folder before anything loads, so the relative
 * paths in the documents resolve to the files Write put there. Asset files must be written before
 * LoadScene, which loads at once. Problems met while loading are read back from the scene catalog.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsMaterial.h"

#include "engine/scene/AssetStore.h"
#include "engine/scene/SceneCatalog.h"
#include "engine/testing/TestWorld.h"
#include "game/level-flow/channels/BasicEvent.h"

namespace Engine::Testing {
namespace {

using ::testing::IsEmpty;

// Scene documents place physics bodies with shared materials and channel listeners with shared
// channels, all loaded from asset files.
class DocumentTypesTest : public ::testing::Test {
protected:
    DocumentTypesTest() : content(test.DataFolder() / "content") { AssetStore::Of(world).SetRoot(content); }
    void Write(const std::string& path, std::string_view text) const {
        std::filesystem::create_directories((content / path).parent_path());
        std::ofstream(content / path) << text;
    }
    // The file must exist and the name be registered before the load. "Level" is written to
    // content/scenes/Level.json but registered as "scenes/Level.json", relative to the store's
    // root.
    void LoadScene(const std::string& name, std::string_view document) {
        Write("scenes/" + name + ".json", document);
        SceneCatalog::Of(world).Register(name, "scenes/" + name + ".json");
        world.LoadSceneNow(name);
    }
    SceneObject* At(std::string_view name) const { return world.FindObject(name); }
    std::vector<std::string> ErrorTexts() const {
        std::vector<std::string> texts;
        for (const ContentError& error : SceneCatalog::Of(world).Errors()) {
            texts.push_back(error.Text());
        }
        return texts;
    }

    // Members are initialised in this order: content is built from test, and the constructor body
    // needs world.
    TestWorld test;
    World& world = test.GetWorld();
    std::filesystem::path content;
};

TEST_F(DocumentTypesTest, PhysicsAndChannelAssetsLoadFromTheirFilesOnce) {
    Write("physics/Ice.json",
          R"({"type": "PhysicsMaterial", "fields": {"friction": 0.05, "bounciness": 0.5}})");
    Write("channels/InitPush.json", R"({"type": "BasicEvent", "fields": {}})");
    LoadScene("Level", R"({"objects": [
      {"name": "Puck", "components": [
        {"type": "Body2D", "fields": {"bodyType": "Kinematic", "gravityScale": 0}},
        {"type": "BoxCollider", "fields": {"size": [2, 1], "isTrigger": true, "sharedMaterial": "physics/Ice.json"}}]},
      {"name": "First", "components": [{"type": "BasicEventListener", "fields": {"Event": "channels/InitPush.json"}}]},
      {"name": "Second", "components": [{"type": "BasicEventListener", "fields": {"Event": "channels/InitPush.json"}}]}
    ]})");
    // Comes before the lookups because they dereference found objects without a null check.
    ASSERT_THAT(ErrorTexts(), IsEmpty());
    const auto* body = At("Puck")->GetComponent<Body2D>();
    const auto* collider = At("Puck")->GetComponent<BoxCollider>();
    ASSERT_NE(body, nullptr);
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(body->bodyType, BodyType::Kinematic);
    EXPECT_TRUE(collider->isTrigger);
    ASSERT_NE(collider->sharedMaterial, nullptr);
    EXPECT_FLOAT_EQ(collider->sharedMaterial->friction, 0.05f);
    const auto& first = *At("First")->GetComponent<BasicEventListener>();
    const auto& second = *At("Second")->GetComponent<BasicEventListener>();
    ASSERT_NE(first.Event, nullptr);
    // Compares addresses, not contents: both listeners name the same path and must hold the same
    // channel. Two separate copies would each count one listener instead of two.
    EXPECT_EQ(first.Event, second.Event);
    EXPECT_EQ(first.Event->ListenerCount(), 2u);
}

}  // namespace
}  // namespace Engine::Testing

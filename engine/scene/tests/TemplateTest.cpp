/*
 * Covers the two sources of copies: a template object inside a scene and a template document named
 * by a field. Both are copied through SceneTemplate, and the tests then check that references in
 * the copy point into the copy. A watcher system writes to the same journal as the probes, so one
 * list shows creation and notification in order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/tests/ContentFixture.h"

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Notes when a copy's services hear of it, after its components were created.
class InstantiateWatcher : public System {
public:
    explicit InstantiateWatcher(World&) {}
    // The count covers the whole copied hierarchy, so a ball with one child gives "instantiated
    // 2".
    void OnObjectsInstantiated(std::span<SceneObject* const> objects) override {
        CreateJournal().push_back("instantiated " + std::to_string(objects.size()));
    }
};

class TemplateTest : public ContentFixture {
protected:
    // The template file has to exist before a scene names it, and the watcher has to be in the
    // world before the first copy is made.
    TemplateTest() {
        WriteAssets();
        world.SystemOf<InstantiateWatcher>();
    }
};

TEST_F(TemplateTest, ATemplateObjectStaysInactiveAndItsCopiesAreActiveWithReferencesRedirected) {
    LoadScene("Field", R"({"objects": [
      {"name": "Spawner", "components": [{"type": "SceneTest.Probe", "fields": {"object": "Ball"}}]},
      {"name": "Ball", "template": true,
       "components": [{"type": "SceneTest.Probe", "fields": {
         "object": "Ball/Glow", "plan": {"first": {"label": "shine", "target": "Ball/Glow"}},
         "onDone": [{"target": "Ball/Glow", "method": "Ping"}]}}],
       "children": [{"name": "Glow", "components": [{"type": "SceneTest.Probe"}]}]}]})");
    ASSERT_THAT(ErrorTexts(), IsEmpty());
    SceneObject& ball = *At("Ball");
    EXPECT_FALSE(ball.ActiveSelf());
    // The template's fields are filled, but its OnCreate has not run; that happens for the copies.
    EXPECT_FALSE(ball.GetComponent<Probe>()->created);

    // Loading the scene already recorded Spawner, which would otherwise stand before the copy's
    // entries.
    CreateJournal().clear();
    SceneObject& copy = SceneTemplate::InstantiateObject(*ProbeAt("Spawner").object);
    EXPECT_THAT(CreateJournal(), ElementsAre("Ball", "Glow", "instantiated 2"));
    SceneObject& glow = copy.GetTransform().Find("Glow")->Object();
    Probe& copied = *copy.GetComponent<Probe>();
    EXPECT_TRUE(copy.ActiveInHierarchy());
    EXPECT_TRUE(copied.created);
    // In the template this handle points to Ball/Glow; in the copy it has to point to the copy's
    // own Glow.
    EXPECT_EQ(copied.object, &glow);
    EXPECT_EQ(copied.plan.first.target, &glow);  // references inside records are redirected too
    EXPECT_EQ(copied.plan.first.label, "shine");
    copied.onDone.Invoke();
    EXPECT_EQ(glow.GetComponent<Probe>()->pings, 1);
    // A call that still went to the template's Glow would be counted here.
    EXPECT_EQ(ProbeAt("Ball/Glow").pings, 0);
}

TEST_F(TemplateTest, ATemplateDocumentIsBuiltOnceKeptAcrossScenesAndCopiedIntoTheActiveScene) {
    constexpr std::string_view kScene = R"({"objects": [
      {"name": "Holder", "components": [{"type": "SceneTest.Probe",
        "fields": {"prefab": "templates/Coin.template.json"}}]}]})";
    LoadScene("First", kScene);
    const std::shared_ptr<const SceneTemplate> prefab = ProbeAt("Holder").prefab;
    ASSERT_NE(prefab, nullptr);
    ASSERT_NE(prefab->Root(), nullptr);
    EXPECT_TRUE(prefab->Root()->KeptAcrossScenes());
    EXPECT_FALSE(prefab->Root()->ActiveSelf());

    SceneObject* copy = prefab->Instantiate();
    ASSERT_NE(copy, nullptr);
    const Probe& coin = *copy->GetComponent<Probe>();
    SceneObject& shine = copy->GetTransform().Find("Shine")->Object();
    EXPECT_TRUE(copy->ActiveInHierarchy());
    // The template root outlives scenes, but this trait is not passed on: the copy belongs to the
    // active scene and goes with it.
    EXPECT_FALSE(copy->KeptAcrossScenes());
    EXPECT_TRUE(coin.created);
    EXPECT_EQ(coin.object, &shine);
    EXPECT_EQ(coin.plan.first.target, &shine);
    // A handle turns null when its object is destroyed, so it can be checked after the next load,
    // where the raw pointer would dangle.
    const Handle<SceneObject> firstCopy(*copy);

    LoadScene("Second", kScene);
    EXPECT_EQ(firstCopy, nullptr);
    EXPECT_EQ(ProbeAt("Holder").prefab, prefab);
    int templateRoots = 0;
    for (const SceneObject* root : world.RootObjects()) {
        templateRoots += root->Name() == "Coin" ? 1 : 0;
    }
    // The first copy went with its scene, so the one root left is the template; a second build
    // would make two. The count comes before the next Instantiate, which adds a copy.
    EXPECT_EQ(templateRoots, 1);
    EXPECT_NE(prefab->Instantiate(), nullptr);
    EXPECT_THAT(ErrorTexts(), IsEmpty());
}

}  // namespace
}  // namespace Engine::Testing

/*
 * Builds scenes from JSON text and compares the resulting objects and probe fields with what the
 * text says. Most of the tests share one large document, loaded by LoadEverything, and look at a
 * different side of it: plain values, references, saving and reading back, and action lists. The
 * last test uses a small document of its own to pin down when fields are filled relative to
 * OnCreate. Objects are found by path through At and ProbeAt, so these lookups follow whichever
 * scene is loaded at that moment.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/SceneWriter.h"
#include "engine/scene/SpriteSheet.h"
#include "engine/scene/tests/ContentFixture.h"

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One document with a field of every kind, references across the hierarchy, ids, siblings of one
// name, an in-document template and a disabled component.
constexpr std::string_view kEverything = R"({"objects": [
  {"name": "Root", "tag": "Player", "layer": 3,
   "transform": {"position": [1, 2, 3], "rotation": 45, "scale": [2, 2]},
   "components": [{"type": "SceneTest.Probe", "fields": {
     "integer": -7, "number": 0.1, "precise": 0.123456789012, "big": 9007199254740993, "small": 200,
     "flag": true, "text": "héllo/世界", "mood": "Happy", "unnamed": 2,
     "v2": [1, 2], "v3": [1, 2], "v4": [1, 2, 3, 4], "color": [1, 0.5, 0.25], "rect": [0, 1, 10, 20],
     "numbers": [3, 1, 2], "words": ["a", "b"], "switches": [true, false, true], "triple": [0.5, 1.5, 2.5],
     "object": "Root/Child",
     "probe": {"object": "Root/Sibling", "component": "SceneTest.Probe"},
     "anyComponent": "Root/Sibling",
     "objects": ["Root", "#kid", "#twin", null],
     "texture": "ui.png", "sprite": "ui.png#left", "table": "texts/table.tsv", "material": "glow.material.json",
     "channel": "channels/OnWin.json", "settings": "settings.json", "anyAsset": "ui.sprites.json",
     "prefab": "templates/Coin.template.json",
     "onDone": [{"target": "Root/Sibling", "method": "Ping"},
                {"target": "Root/Sibling", "component": "SceneTest.Probe", "method": "Say", "argument": "hi"}],
     "onScore": [{"target": "Root/Sibling", "method": "Add", "passArgument": true},
                 {"target": "Root/Sibling", "method": "Add", "argument": 100}],
     "plan": {"title": "main", "mood": "Angry", "first": {"label": "go", "delay": 0.5, "target": "Root/Child"},
              "steps": [{"label": "a"}, {"label": "b", "target": "#kid"}]},
     "plans": [{"title": "x"}, {"title": "y", "steps": [{"delay": 2}]}]}}],
   "children": [
     {"name": "Child", "id": "kid", "active": false},
     {"name": "Sibling", "components": [{"type": "SceneTest.Probe", "enabled": false, "fields": {"integer": 5}}]},
     {"name": "Twin", "id": "twin"},
     {"name": "Twin"}]},
  {"name": "Pattern", "template": true,
   "components": [{"type": "SceneTest.Probe", "fields": {"object": "Pattern/Part"}}],
   "children": [{"name": "Part"}]}
]})";

class SceneDocumentTest : public ContentFixture {
protected:
    // The asset files have to exist before the scene loads, because the document's fields name
    // them. A failed ASSERT_THAT leaves this helper but not the test that called it.
    void LoadEverything() {
        WriteAssets();
        LoadScene("Everything", kEverything);
        ASSERT_THAT(ErrorTexts(), IsEmpty());
    }
};

TEST_F(SceneDocumentTest, EveryFieldKindIsReadFromTheDocument) {
    LoadEverything();
    SceneObject& root = *At("Root");
    const Probe& p = ProbeAt("Root");
    EXPECT_EQ(root.Tag(), "Player");
    EXPECT_EQ(root.Layer(), 3);
    EXPECT_EQ(root.GetTransform().LocalPosition(), (Vector3{1, 2, 3}));
    EXPECT_EQ(root.GetTransform().LocalRotation(), 45.0f);
    EXPECT_EQ(root.GetTransform().LocalScale(), (Vector3{2, 2, 1}));  // a left-out z keeps its default
    EXPECT_FALSE(At("Root/Child")->ActiveSelf());

    EXPECT_EQ(p.integer, -7);
    // The document's 0.1 has to end up as the float nearest to it, the same value as the literal
    // 0.1f, so an exact comparison works.
    EXPECT_EQ(p.number, 0.1f);
    EXPECT_EQ(p.precise, 0.123456789012);
    // This is 2^53 + 1, which a double cannot hold: read through a double it would come out as
    // 9007199254740992.
    EXPECT_EQ(p.big, 9007199254740993);
    EXPECT_EQ(p.small, 200);
    EXPECT_TRUE(p.flag);
    EXPECT_EQ(p.text, "héllo/世界");
    EXPECT_EQ(p.mood, Mood::Happy);
    // The enum has no registered names, so the document gives the number 2 where mood gives
    // "Happy".
    EXPECT_EQ(p.unnamed, Unnamed::Two);
    EXPECT_EQ(p.v2, (Vector2{1, 2}));
    EXPECT_EQ(p.v3, (Vector3{1, 2, 0}));
    EXPECT_EQ(p.v4, (Vector4{1, 2, 3, 4}));
    // The document lists three numbers for the color; the left-out alpha stays 1.
    EXPECT_EQ(p.color, (Color{1, 0.5f, 0.25f, 1}));
    EXPECT_EQ(p.rect, (Rect{0, 1, 10, 20}));
    EXPECT_THAT(p.numbers, ElementsAre(3, 1, 2));
    EXPECT_THAT(p.words, ElementsAre("a", "b"));
    EXPECT_THAT(p.switches, ElementsAre(true, false, true));
    EXPECT_THAT(p.triple, ElementsAre(0.5f, 1.5f, 2.5f));

    EXPECT_EQ(p.texture->Width(), 4);
    // The part after # picks one sprite of the picture: "left" covers 2 x 2 pixels of the texture,
    // which is 4 wide.
    EXPECT_EQ(p.sprite->PixelRect(), (Rect{0, 0, 2, 2}));
    EXPECT_EQ(p.sprite->PixelsPerUnit(), 2.0f);
    // Pointers are compared here, not contents: the sprite, the material and the texture field all
    // share one Texture object.
    EXPECT_EQ(p.sprite->GetTexture(), p.texture);
    EXPECT_EQ(p.table->Text(), "id\tEN\tSP\nHELLO\tHello\tHola\n");
    EXPECT_EQ(p.material->MainTexture(), p.texture);
    EXPECT_EQ(p.material->GetVector("_Texture_ST"), (Vector4{2, 2, 0, 0}));
    EXPECT_EQ(p.material->GetColor("_Color"), (Color{1, 0, 0, 1}));
    ASSERT_NE(p.channel, nullptr);
    EXPECT_EQ(p.settings->baseUrl, "aHR0cA==");
    EXPECT_EQ(p.settings->build, 12);
    ASSERT_EQ(p.settings->plans.size(), 1u);
    EXPECT_EQ(p.settings->plans[0].steps[0].label, "s");
    // The field is declared as a plain Asset, so the concrete type has to come from the file that
    // the document names.
    EXPECT_NE(dynamic_cast<const SpriteSheet*>(p.anyAsset.get()), nullptr);
    ASSERT_NE(p.prefab, nullptr);

    EXPECT_EQ(p.plan.title, "main");
    EXPECT_EQ(p.plan.mood, Mood::Angry);
    EXPECT_EQ(p.plan.first.label, "go");
    EXPECT_EQ(p.plan.first.delay, 0.5f);
    EXPECT_EQ(p.plan.first.target, At("Root/Child"));
    ASSERT_EQ(p.plan.steps.size(), 2u);
    // "#kid" is the id of Root/Child, so an id and a path lead to the same object, also inside a
    // nested record.
    EXPECT_EQ(p.plan.steps[1].target, At("Root/Child"));
    ASSERT_EQ(p.plans.size(), 2u);
    EXPECT_EQ(p.plans[1].steps[0].delay, 2.0f);

    // Disabling a component does not skip its fields: integer is still read as 5.
    EXPECT_FALSE(ProbeAt("Root/Sibling").Enabled());
    EXPECT_EQ(ProbeAt("Root/Sibling").integer, 5);
}

TEST_F(SceneDocumentTest, ReferencesReachParentsChildrenSiblingsComponentsAndIds) {
    LoadEverything();
    const Probe& p = ProbeAt("Root");
    Probe& sibling = ProbeAt("Root/Sibling");
    EXPECT_EQ(p.object, At("Root/Child"));
    EXPECT_EQ(p.probe, &sibling);
    EXPECT_EQ(p.anyComponent, &sibling);  // an object's path picks its first component of the field's type
    // Root's children are Child, Sibling, Twin and Twin, so index 2 is the Twin with the id. A
    // path cannot tell two siblings of one name apart, which is why the document uses "#twin".
    SceneObject& firstTwin = At("Root")->GetTransform().Child(2)->Object();
    ASSERT_EQ(p.objects.size(), 4u);
    EXPECT_EQ(p.objects[0], At("Root"));
    EXPECT_EQ(p.objects[1], At("Root/Child"));
    EXPECT_EQ(p.objects[2], &firstTwin);
    // A null in a list keeps its place as an empty handle, so the list has four entries rather
    // than three.
    EXPECT_EQ(p.objects[3], nullptr);
    ASSERT_EQ(p.onDone.calls.size(), 2u);
    // The first call names no component, and its target is then the object itself.
    EXPECT_EQ(p.onDone.calls[0].target, At("Root/Sibling"));
}

TEST_F(SceneDocumentTest, SavedSceneReadsBackToTheSameFields) {
    LoadEverything();
    const Probe& before = ProbeAt("Root");
    // Loading the saved scene replaces the objects that `before` refers to. Copying the shared
    // pointers first keeps the assets alive and lets the checks below compare them.
    const auto texture = before.texture;
    const auto settings = before.settings;
    std::vector<ContentError> errors;
    const Json saved = SceneWriter::WriteScene(world, errors);
    EXPECT_THAT(errors, IsEmpty());

    LoadScene("Saved", SceneWriter::ToText(saved));
    EXPECT_THAT(ErrorTexts(), IsEmpty());
    const Json again = SceneWriter::WriteScene(world, errors);
    // Comparing the two JSON values covers the whole document, including fields without a check of
    // their own below; the text is printed on a mismatch.
    EXPECT_EQ(again, saved) << SceneWriter::ToText(again);
    EXPECT_THAT(errors, IsEmpty());

    // Spot checks that the second build holds the values, not just the same text.
    const Probe& after = ProbeAt("Root");
    EXPECT_EQ(after.big, 9007199254740993);
    EXPECT_EQ(after.number, 0.1f);
    EXPECT_EQ(after.text, "héllo/世界");
    EXPECT_EQ(after.mood, Mood::Happy);
    EXPECT_EQ(after.probe, &ProbeAt("Root/Sibling"));
    // Both twins have the same name, so the writer has to save a reference that still picks the
    // first one.
    EXPECT_EQ(after.objects[2], &At("Root")->GetTransform().Child(2)->Object());
    EXPECT_EQ(after.plan.steps[1].target, At("Root/Child"));
    EXPECT_EQ(after.texture, texture);
    EXPECT_EQ(after.settings, settings);
    EXPECT_EQ(after.sprite->AssetPath(), "ui.png#left");
    EXPECT_EQ(after.onScore.calls[0].passArgument, true);
    EXPECT_FALSE(ProbeAt("Root/Sibling").Enabled());
    // Pattern is inactive because the document marks it as a template; a save that lost this state
    // would bring it back active.
    EXPECT_FALSE(At("Pattern")->ActiveSelf());
    // Default values are left out of the saved form.
    EXPECT_FALSE(saved["objects"][0]["children"][1]["components"][0]["fields"].contains("number"));
}

TEST_F(SceneDocumentTest, ActionListsCallTheirTargetsAfterLoading) {
    LoadEverything();
    Probe& p = ProbeAt("Root");
    const Probe& sibling = ProbeAt("Root/Sibling");
    // The two entries call Ping and Say("hi"). Sibling is disabled, and still receives the calls.
    p.onDone.Invoke();
    // The first entry passes the argument on and adds 7, the second ignores it and adds its own
    // 100, which gives the 107 below.
    p.onScore.Invoke(7);
    EXPECT_EQ(sibling.pings, 1);
    EXPECT_EQ(sibling.said, "hi");
    EXPECT_EQ(sibling.total, 107);
    EXPECT_THAT(test.Errors(), IsEmpty());
}

TEST_F(SceneDocumentTest, EveryFieldIsReadBeforeAnyComponentIsCreatedInOrWithoutASceneFactory) {
    constexpr std::string_view kDocument = R"({"objects": [
      {"name": "First", "components": [{"type": "SceneTest.Probe", "fields": {"probe": "Last"}}]},
      {"name": "Last", "components": [{"type": "SceneTest.Probe", "fields": {"integer": 42}}]}]})";
    LoadScene("Order", kDocument);
    // First refers to an object that comes later in the document. A result of 0 would mean that
    // Last existed but its fields were not yet read, and -1 that the reference was not yet set.
    EXPECT_EQ(ProbeAt("First").probeIntegerAtCreate, 42);
    EXPECT_THAT(CreateJournal(), ElementsAre("First", "Last"));

    // Built at run time, outside a scene's set-up, the same holds.
    for (SceneObject* root : world.RootObjects()) {
        // With the loaded objects gone, the lookups below can find only what BuildDocument makes.
        world.DestroyImmediate(*root);
    }
    // Without this the journal would still hold the two names from the scene load, four in all.
    CreateJournal().clear();
    catalog.BuildDocument("scenes/Order.json");
    EXPECT_EQ(ProbeAt("First").probeIntegerAtCreate, 42);
    EXPECT_THAT(CreateJournal(), ElementsAre("First", "Last"));
}

}  // namespace
}  // namespace Engine::Testing

/*
 * Runs small worlds through scene changes, object copies and transform arithmetic. Recorders write
 * their hooks into a journal, and comparing it whole checks both which hooks ran and in what
 * order. Copying depends on the type registry: the function at the end registers the two component
 * types used here with their fields, and it has to run before the test that copies them. Scene
 * requests are settled by stepping the world, while the transform tests read their results without
 * a step.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/reflection/TypeRegistry.h"
#include "engine/core/tests/Recorder.h"
#include "engine/testing/TestWorld.h"
#include "engine/tests/EngineTestTypes.h"

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;

// A component holding references of every kind a copy must redirect or keep.
class Linker : public Component {
public:
    Handle<SceneObject> target;
    Handle<Component> component;
    // Filled with one object outside the copied hierarchy and one inside it, to tell keeping from
    // redirecting.
    std::vector<Handle<SceneObject>> many;
    int number = 0;
    std::string label;
};

class SceneTest : public ::testing::Test {
protected:
    std::vector<std::string> journal;  // outlives the world, whose teardown still writes to it
    TestWorld test;
    // Bound to `test`, so it must stay declared after it.
    World& world = test.GetWorld();
};

TEST_F(SceneTest, LoadTakesEffectAtTheEndOfTheFrameTheLastRequestWinsAndKeptObjectsSurvive) {
    Handle<SceneObject> keeper;
    world.RegisterScene("Boot", [&](World& w) {
        SceneObject& k = w.CreateObject("Keeper");
        Record(k, journal, "keeper");
        w.KeepAcrossScenes(k);
        // The handle outlives this builder and later shows whether the object survived: it
        // compares equal to null once its object is gone.
        keeper = k;
        Record(w.CreateObject("BootOnly"), journal, "boot");
    });
    world.RegisterScene("Level1", [&](World& w) { Record(w.CreateObject("L1"), journal, "l1"); });
    world.RegisterScene("Level2", [&](World& w) { Record(w.CreateObject("L2"), journal, "l2"); });
    world.LoadSceneNow("Boot");
    // Lets the Boot objects get their start hooks now, so that after the clear only their frame
    // and teardown hooks can appear.
    test.Step();
    journal.clear();

    // Made outside any scene builder, yet it is torn down with Boot, as the journal below shows.
    SceneObject& requester = world.CreateObject("Requester");
    Recorder& r = Record(requester, journal, "req");
    r.onFrame = [&](Recorder&) {
        world.LoadScene("Level1");
        world.LoadScene("Level2");
        // Checked inside the frame: both requests are still pending, so Boot stays active.
        EXPECT_EQ(world.ActiveSceneName(), "Boot");
    };
    test.Step();
    EXPECT_EQ(world.ActiveSceneName(), "Level2");
    EXPECT_NE(keeper, nullptr);
    EXPECT_EQ(world.FindObject("BootOnly"), nullptr);
    // Creating an object runs create and activate at once; start waits for the step and comes
    // before any frame hook. After the frames, the old objects each get deactivate and destroying
    // before Level2 is built. No l1 entry appears, since the first request was replaced, and
    // keeper has no teardown entry. l2 has not started, which would take another step.
    EXPECT_THAT(journal, ElementsAre("req:create", "req:activate", "req:start", "keeper:frame", "boot:frame",
                                     "req:frame", "boot:deactivate", "boot:destroying", "req:deactivate",
                                     "req:destroying", "l2:create", "l2:activate"));
}

TEST_F(SceneTest, UnknownScenesAreAnErrorAndNothingChanges) {
    world.RegisterScene("Only", [](World& w) { w.CreateObject("Thing"); });
    world.LoadSceneNow("Only");
    world.LoadScene("Missing");
    // A request is settled at the end of a frame, so without this step an unchanged scene would
    // prove nothing.
    test.Step();
    EXPECT_EQ(world.ActiveSceneName(), "Only");
    EXPECT_TRUE(test.Logged("Scene 'Missing' cannot be loaded"));
}

TEST_F(SceneTest, InstantiateCopiesTheHierarchyAndRedirectsInnerReferences) {
    SceneObject& outside = world.CreateObject("Outside");
    SceneObject& original = world.CreateObject("Template");
    original.SetTag("Enemy");
    original.SetLayer(5);
    original.GetTransform().SetLocalPosition({1, 2, 0});
    SceneObject& child = world.CreateObject("Child", &original.GetTransform());
    Record(child, journal, "childRecorder");
    auto& link = original.AddComponent<Linker>();
    link.target = child;
    link.component = child.GetComponent<Recorder>();
    link.many = {Handle<SceneObject>(outside), Handle<SceneObject>(original)};
    link.number = 7;
    link.label = "seven";
    // Drops the original recorder's hooks, leaving the journal to those of the copy.
    journal.clear();

    SceneObject& copy = world.Instantiate(original);
    auto* copied = copy.GetComponent<Linker>();
    ASSERT_NE(copied, nullptr);
    // Find gives null when there is no such child, so it is tested before Object() is called on
    // the result.
    SceneObject* copiedChild =
        copy.GetTransform().Find("Child") ? &copy.GetTransform().Find("Child")->Object() : nullptr;
    ASSERT_NE(copiedChild, nullptr);
    EXPECT_EQ(copied->target, copiedChild);
    EXPECT_EQ(copied->component, copiedChild->GetComponent<Recorder>());
    // The object outside the hierarchy is still the same one, while the reference to the template
    // now names the copy.
    EXPECT_EQ(copied->many[0], &outside);
    EXPECT_EQ(copied->many[1], &copy);
    EXPECT_EQ(copied->number, 7);
    EXPECT_EQ(copied->label, "seven");
    EXPECT_EQ(copy.Tag(), "Enemy");
    EXPECT_EQ(copy.Layer(), 5);
    EXPECT_EQ(copy.GetTransform().LocalPosition(), (Vector3{1, 2, 0}));
    // The copy's hooks run once the whole copy exists.
    EXPECT_THAT(journal, ElementsAre("childRecorder:create", "childRecorder:activate"));
}

TEST_F(SceneTest, ComponentsOfUnregisteredTypesAreLeftOutOfCopiesWithAnError) {
    // Local to this test and never registered; the copy is still made, only without this
    // component.
    struct Unregistered : Component {};
    SceneObject& original = world.CreateObject("Template");
    original.AddComponent<Unregistered>();
    SceneObject& copy = world.Instantiate(original);
    EXPECT_TRUE(copy.Components().empty());
    EXPECT_TRUE(test.Logged("unregistered"));
}

TEST(TransformTest, WorldValuesFollowTheParentChain) {
    TestWorld test;
    World& world = test.GetWorld();
    SceneObject& parent = world.CreateObject("Parent");
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    parent.GetTransform().SetLocalRotation(90);
    parent.GetTransform().SetLocalScale({2, 2, 1});
    SceneObject& child = world.CreateObject("Child", &parent.GetTransform());
    child.GetTransform().SetLocalPosition({1, 0, 0});
    // Scale, then rotation, then translation: the local (1, 0, 0) doubles to (2, 0, 0), turns by
    // 90 degrees to (0, 2, 0) and moves to (10, 2, 0).
    const Vector3 world_position = child.GetTransform().Position();
    EXPECT_NEAR(world_position.x, 10, 1e-5);
    EXPECT_NEAR(world_position.y, 2, 1e-5);
    EXPECT_FLOAT_EQ(child.GetTransform().Rotation(), 90);

    // The setter has to invert the parent: (-10, 0, 0) from the parent turns back to (0, 10, 0)
    // and halves to a local (0, 5, 0).
    child.GetTransform().SetPosition({0, 0, 0});
    const Vector3 back = child.GetTransform().Position();
    EXPECT_NEAR(back.x, 0, 1e-5);
    EXPECT_NEAR(back.y, 0, 1e-5);

    // Re-parenting keeps the world position unless asked otherwise.
    child.GetTransform().SetPosition({3, 4, 0});
    // With no parent, local and world values are the same, so the scale of 2 that came from the
    // parent becomes the child's own.
    child.GetTransform().SetParent(nullptr);
    EXPECT_NEAR(child.GetTransform().LocalPosition().x, 3, 1e-5);
    EXPECT_NEAR(child.GetTransform().LocalPosition().y, 4, 1e-5);
    EXPECT_FLOAT_EQ(child.GetTransform().LocalScale().x, 2);
}

TEST(TransformTest, APlanarPoseSetsTheWorldPositionAndRotationAsTheSettersDoKeepingDepth) {
    TestWorld test;
    World& world = test.GetWorld();
    SceneObject& parent = world.CreateObject("Parent");
    parent.GetTransform().SetLocalPosition({10, 0, 2});
    parent.GetTransform().SetLocalRotation(90);
    parent.GetTransform().SetLocalScale({2, 2, 1});
    SceneObject& posed = world.CreateObject("Posed", &parent.GetTransform());
    SceneObject& set = world.CreateObject("Set", &parent.GetTransform());
    SceneObject& root = world.CreateObject("Root");
    // The root object covers a pose set without a parent to invert.
    for (SceneObject* object : {&posed, &set, &root}) {
        object->GetTransform().SetLocalPosition({1, 1, 3});
    }
    const std::uint64_t before = posed.GetTransform().Version();
    posed.GetTransform().SetPlanarPose({4, 5}, 30);
    // Passes its present depth back in, which the planar pose keeps by itself.
    set.GetTransform().SetPosition({4, 5, set.GetTransform().Position().z});
    set.GetTransform().SetRotation(30);
    root.GetTransform().SetPlanarPose({4, 5}, 30);

    EXPECT_GT(posed.GetTransform().Version(), before);
    for (const SceneObject* object : {&posed, &root}) {
        const Transform& transform = object->GetTransform();
        EXPECT_NEAR(transform.Position().x, 4, 1e-5);
        EXPECT_NEAR(transform.Position().y, 5, 1e-5);
        EXPECT_FLOAT_EQ(transform.Rotation(), 30);
    }
    EXPECT_FLOAT_EQ(posed.GetTransform().Position().z, 5);  // the parent's 2 and its own 3
    EXPECT_FLOAT_EQ(root.GetTransform().Position().z, 3);
    // Both ways should give a local (2.5, 3, 3): (4 - 10, 5) is (-6, 5), turned back by 90 degrees
    // (5, 6), then halved. The local rotation is 30 - 90 = -60.
    const Vector3 posedLocal = posed.GetTransform().LocalPosition();
    const Vector3 setLocal = set.GetTransform().LocalPosition();
    EXPECT_FLOAT_EQ(posedLocal.x, setLocal.x);
    EXPECT_FLOAT_EQ(posedLocal.y, setLocal.y);
    EXPECT_FLOAT_EQ(posedLocal.z, setLocal.z);
    EXPECT_FLOAT_EQ(posed.GetTransform().LocalRotation(), set.GetTransform().LocalRotation());
}

TEST(TransformTest, DeactivatingAParentAndReparentingUnderAnInactiveOneDeactivateChildren) {
    std::vector<std::string> journal;
    TestWorld test;
    World& world = test.GetWorld();
    SceneObject& inactive = world.CreateObject("Inactive");
    inactive.SetActive(false);
    SceneObject& wanderer = world.CreateObject("Wanderer");
    Record(wanderer, journal, "w");
    wanderer.GetTransform().SetParent(&inactive.GetTransform());
    EXPECT_FALSE(wanderer.ActiveInHierarchy());
    // No step is taken, so the deactivate hook ran within SetParent itself.
    EXPECT_THAT(journal, ElementsAre("w:create", "w:activate", "w:deactivate"));
}

}  // namespace

// Outside the unnamed namespace, so that other files can call it.
void RegisterSceneTestTypes(TypeRegistry& registry) {
    registry.Register<Linker, Component>("SceneTest.Linker")
        .Field("target", &Linker::target)
        .Field("component", &Linker::component)
        .Field("many", &Linker::many)
        .Field("number", &Linker::number)
        .Field("label", &Linker::label);
    // The journal and id have to be fields: a copied recorder without its journal would write
    // nothing, and the copy test expects its hooks under the original's id.
    registry.Register<Recorder, Component>("SceneTest.Recorder")
        .Field("journal", &Recorder::journal)
        .Field("id", &Recorder::id);
}
}  // namespace Engine::Testing

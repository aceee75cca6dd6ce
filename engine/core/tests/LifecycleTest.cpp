/*
 * Pins when components get their create, activate, start, frame, deactivate and destroying hooks.
 * Recorders attached to objects write each hook as "id:hook" to one journal, which the tests
 * compare after building scenes, stepping, or toggling and destroying objects. Create and activate
 * come as soon as the object is active, or once set-up ends for a scene being built; start waits
 * for the next step and comes once, before the first frame hook. Destroy takes effect at the end
 * of the frame and DestroyImmediate within the call.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/tests/Recorder.h"
#include "engine/testing/TestWorld.h"

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class LifecycleTest : public ::testing::Test {
protected:
    std::vector<std::string> journal;  // outlives the world, whose teardown still writes to it
    TestWorld test;
    World& world = test.GetWorld();
};

TEST_F(LifecycleTest, SceneSetUpRunsCreateAndActivateInDocumentOrderThenStartBeforeFirstFrame) {
    world.RegisterScene("Level", [&](World& w) {
        SceneObject& a = w.CreateObject("A");
        Record(a, journal, "a1");
        Record(a, journal, "a2");
        SceneObject& b = w.CreateObject("B", &a.GetTransform());
        Record(b, journal, "b1");
        SceneObject& hidden = w.CreateObject("Hidden");
        // Made inactive while the scene is still being built, so h1 appears in none of the lists
        // below.
        hidden.SetActive(false);
        Record(hidden, journal, "h1");
        // Comes first in the journal: hooks are held back until the builder returns, so components
        // see the whole scene when they are created.
        journal.push_back("built");
    });
    world.LoadSceneNow("Level");
    EXPECT_THAT(journal, ElementsAre("built", "a1:create", "a1:activate", "a2:create", "a2:activate",
                                     "b1:create", "b1:activate"));
    journal.clear();
    // Every start runs before any frame hook, so a1 can rely on b1 having started by its first
    // frame.
    test.Step();
    EXPECT_THAT(journal, ElementsAre("a1:start", "a2:start", "b1:start", "a1:frame", "a2:frame", "b1:frame"));
    EXPECT_EQ(world.ActiveSceneName(), "Level");
}

TEST_F(LifecycleTest, ComponentCreatedDuringFrameStartsNextFrameBeforeItsFirstFrame) {
    SceneObject& spawner = world.CreateObject("Spawner");
    Recorder& parent = Record(spawner, journal, "p");
    parent.onFrame = [&](Recorder& self) {
        // True in the second step only. The child is created and activated on the spot, but its
        // start waits for the third step, where it precedes even p:frame.
        if (self.GetWorld().GetTime().FrameCount() == 2) {
            Record(self.GetWorld().CreateObject("Child"), journal, "c");
        }
    };
    test.Step(2);
    EXPECT_THAT(journal, ElementsAre("p:create", "p:activate", "p:start", "p:frame", "p:frame", "c:create",
                                     "c:activate"));
    journal.clear();
    test.Step();
    EXPECT_THAT(journal, ElementsAre("c:start", "p:frame", "c:frame"));
}

TEST_F(LifecycleTest, DeactivationIsImmediateAndReactivationDoesNotStartAgain) {
    SceneObject& parent = world.CreateObject("Parent");
    SceneObject& child = world.CreateObject("Child", &parent.GetTransform());
    Record(child, journal, "c");
    test.Step();
    journal.clear();

    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    // The child's own flag is untouched by its parent. That is how it becomes active again with
    // the parent, without being set itself.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_THAT(journal, ElementsAre("c:deactivate"));
    test.Step();
    EXPECT_THAT(journal, ElementsAre("c:deactivate"));

    parent.SetActive(true);
    test.Step();
    // No second c:start: activation repeats, but start belongs to the component's first frame
    // only.
    EXPECT_THAT(journal, ElementsAre("c:deactivate", "c:activate", "c:frame"));
}

TEST_F(LifecycleTest, ComponentOnInactiveObjectIsCreatedWhenFirstActive) {
    SceneObject& object = world.CreateObject("Later");
    // Set before the recorder is attached; on an active object, create would not wait.
    object.SetActive(false);
    Record(object, journal, "r");
    test.Step();
    EXPECT_THAT(journal, IsEmpty());
    object.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("r:create", "r:activate"));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoFrames) {
    SceneObject& object = world.CreateObject("Object");
    Recorder& recorder = Record(object, journal, "r");
    test.Step();
    journal.clear();
    recorder.SetEnabled(false);
    test.Step();
    recorder.SetEnabled(true);
    test.Step();
    // Disabling and enabling use the same hooks as deactivation. Three steps ran, but the journal
    // was cleared after the first and the second gave no frame, so one r:frame remains.
    EXPECT_THAT(journal, ElementsAre("r:deactivate", "r:activate", "r:frame"));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndThenHandlesAreNull) {
    SceneObject& victim = world.CreateObject("Victim");
    SceneObject& child = world.CreateObject("Child", &victim.GetTransform());
    Record(victim, journal, "v");
    Record(child, journal, "c");
    const Handle<SceneObject> victimHandle(victim);
    // Refers to a component on the child, to show that destroying the parent clears handles
    // further down the tree.
    const Handle<Recorder> childRecorder(child.GetComponent<Recorder>());

    SceneObject& killer = world.CreateObject("Killer");
    Recorder& k = Record(killer, journal, "k");
    k.onFrame = [&](Recorder&) {
        if (victimHandle != nullptr) {
            world.Destroy(*victimHandle);
            // Destroy has only marked the object, so for the rest of the frame the handle still
            // leads to it and IsDestroying tells the two states apart.
            EXPECT_NE(victimHandle, nullptr);
            EXPECT_TRUE(victimHandle->IsDestroying());
        }
    };
    test.Step();
    EXPECT_EQ(victimHandle, nullptr);
    EXPECT_EQ(childRecorder, nullptr);
    // The victim and its child were created before the killer, so both still have their frame
    // ahead of k:frame. At the end of the frame both are deactivated before either gets its
    // destroying hook, parent first each time.
    EXPECT_THAT(journal,
                ElementsAre("v:create", "v:activate", "c:create", "c:activate", "k:create", "k:activate",
                            "v:start", "c:start", "k:start", "v:frame", "c:frame", "k:frame", "v:deactivate",
                            "c:deactivate", "v:destroying", "c:destroying"));
}

TEST_F(LifecycleTest, DestroyImmediateNullsHandlesAtOnce) {
    SceneObject& object = world.CreateObject("Gone");
    Record(object, journal, "g");
    const Handle<SceneObject> handle(object);
    world.DestroyImmediate(object);
    // No step is needed: deactivate and destroying have both run by the time the call returns.
    EXPECT_EQ(handle, nullptr);
    EXPECT_THAT(journal, ElementsAre("g:create", "g:activate", "g:deactivate", "g:destroying"));
}

TEST_F(LifecycleTest, ObjectDestroyingItselfFromItsOwnCreateDuringSetUpIsSafe) {
    world.RegisterScene("Dup", [&](World& w) {
        SceneObject& object = w.CreateObject("Dup");
        Recorder& recorder = Record(object, journal, "d");
        // Can be set after Record because create is held back until the builder has returned.
        recorder.onCreate = [](Recorder& self) { self.GetWorld().DestroyImmediate(self.Object()); };
        Record(object, journal, "second");
        Record(w.CreateObject("Other"), journal, "o");
    });
    world.LoadSceneNow("Dup");
    test.Step();
    // The recorder was never activated, so it gets destroying without deactivate. The second one
    // had not been created when the object went, so it leaves no line at all, and set-up goes on
    // with the other object.
    EXPECT_THAT(journal,
                ElementsAre("d:create", "d:destroying", "o:create", "o:activate", "o:start", "o:frame"));
    EXPECT_EQ(world.FindObject("Dup"), nullptr);
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
    SceneObject& object = world.CreateObject("Object");
    Recorder& first = Record(object, journal, "a");
    Record(object, journal, "b");
    test.Step();
    journal.clear();
    // Called between steps, yet the component still gets the next frame before it is removed at
    // that frame's end.
    world.Destroy(first);
    test.Step();
    EXPECT_THAT(journal, ElementsAre("a:frame", "b:frame", "a:deactivate", "a:destroying"));
    EXPECT_EQ(object.Components().size(), 1u);
}

TEST_F(LifecycleTest, LayersOutsideTheRangeAreRefused) {
    SceneObject& object = world.CreateObject("Object");
    object.SetLayer(31);
    // One past the last layer. The call is logged and leaves the earlier value of 31 in place.
    object.SetLayer(32);
    EXPECT_EQ(object.Layer(), 31);
    EXPECT_TRUE(test.Logged("layer must be from 0 to 31"));
}

}  // namespace
}  // namespace Engine::Testing

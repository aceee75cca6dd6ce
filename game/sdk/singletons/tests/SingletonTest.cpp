/*
 * Checks when each kind of singleton comes into being, which component becomes the instance, what
 * makes it forgotten and what happens to a surplus copy. Probe and singleton components write the
 * hooks they hear into a journal owned by the fixture, so a test compares both the hooks and their
 * order. Scenes are registered as callbacks that spawn these components. The creation hooks of a
 * scene's components run after its callback has set their journals; on an active object in a
 * running world they run inside the call that attaches the component.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/testing/TestWorld.h"
#include "game/sdk/singletons/Singleton.h"
#include "game/sdk/singletons/SingletonComponent.h"
#include "game/sdk/singletons/SingletonComponentAutoCreate.h"
#include "game/sdk/singletons/SingletonPersistent.h"
#include "game/sdk/singletons/SingletonPersistentAutoCreate.h"

namespace Kavora::Utilities {
namespace {

using Engine::Handle;
using Engine::SceneObject;
using Engine::World;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Journal = std::vector<std::string>;

// Writes its hooks into a journal as "id:hook".
class Probe : public Engine::Component {
public:
    // While this is null the hooks are dropped silently, so it has to be set before the first hook
    // that a test wants to see.
    Journal* journal = nullptr;
    std::string id;
    void Note(const std::string& hook) const {
        if (journal != nullptr) {
            journal->push_back(id + ":" + hook);
        }
    }

protected:
    void OnCreate() override { Note("create"); }
    void OnActivate() override { Note("activate"); }
    void OnDeactivate() override { Note("deactivate"); }
    void OnStart() override { Note("start"); }
    void OnDestroying() override { Note("destroying"); }
};

// The value tells one instance from another: a fresh one starts at 0 again.
struct Counter : Singleton<Counter> {
    int value = 0;
};

// The singleton kinds under test journal what reaches their derived class.
template <class Base>
class Journaled : public Base {
public:
    Journal* journal = nullptr;
    std::string id;
    // Set by a test to show that the very same instance came through a scene change.
    int state = 0;
    void Note(const std::string& hook) const {
        if (journal != nullptr) {
            journal->push_back(id + ":" + hook);
        }
    }

protected:
    // Deactivation is not noted for these classes, so a missing line for it in a journal proves
    // nothing.
    void OnSingletonCreate() override { Note("singleton-create"); }
    void OnSingletonDestroying() override { Note("singleton-destroying"); }
    void OnActivate() override { Note("activate"); }
    void OnStart() override { Note("start"); }
};

class Machine : public Journaled<SingletonComponent<Machine>> {};
class App : public Journaled<SingletonPersistent<App>> {};
class Finder : public Journaled<SingletonComponentAutoCreate<Finder>> {
public:
    // Becomes the name of an object made on demand and appears in the error about several
    // instances; the tests compare both.
    static constexpr std::string_view kShortName = "Finder";
};
class Tracker : public Journaled<SingletonPersistentAutoCreate<Tracker>> {
public:
    static constexpr std::string_view kShortName = "Tracker";
};

class SingletonTest : public ::testing::Test {
protected:
    // Meant for components that outlive AddComponent, as in a scene callback. In a running world a
    // surplus singleton is destroyed inside that call, and the assignments below would then write
    // through a dangling reference.
    template <class C>
    C& Spawn(World& w, const std::string& name, const std::string& id, Engine::Transform* parent = nullptr) {
        auto& component = w.CreateObject(name, parent).AddComponent<C>();
        component.journal = &journal;
        component.id = id;
        return component;
    }
    // Attached with its journal set, so that hooks run at once on an active object are noted.
    Probe& AddProbe(SceneObject& object, const std::string& id) {
        auto probe = std::make_unique<Probe>();
        probe->journal = &journal;
        probe->id = id;
        // The cast holds because the component handed over was built as a Probe just above.
        return static_cast<Probe&>(object.Attach(std::move(probe)));
    }
    // Counts top-level objects only; a child of that name is passed over.
    std::size_t CountObjects(std::string_view name) const {
        std::size_t count = 0;
        for (const SceneObject* root : world.RootObjects()) {
            count += root->Name() == name ? 1 : 0;
        }
        return count;
    }

    Journal journal;  // outlives the world, whose teardown still writes to it
    Engine::Testing::TestWorld test;
    // Bound to the world inside `test`, so it must stay declared after it.
    World& world = test.GetWorld();
};

TEST(PlainSingletonTest, MadeOnFirstAccessOncePerWorld) {
    {
        // The inner block ends the first world before the second begins, so the 5 stored here must
        // not turn up there.
        Engine::Testing::TestWorld first;
        Counter& counter = Counter::Instance();
        counter.value = 5;
        EXPECT_EQ(&Counter::Instance(), &counter);
    }
    Engine::Testing::TestWorld second;
    EXPECT_EQ(Counter::Instance().value, 0);
}

TEST_F(SingletonTest, ComponentRegistersTheFirstAndForgetsItWithItsScene) {
    // Reading the instance makes nothing for this kind: without a component it is null.
    EXPECT_EQ(Machine::Instance(), nullptr);
    world.RegisterScene("Level", [&](World& w) { Spawn<Machine>(w, "First", "a"); });
    world.RegisterScene("Empty", [](World&) {});
    world.RegisterScene("Other", [&](World& w) { Spawn<Machine>(w, "Next", "c"); });
    world.LoadSceneNow("Level");
    Machine* first = Machine::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->id, "a");

    // A second one added at run time takes its whole object with it at once.
    SceneObject& second = world.CreateObject("Second");
    AddProbe(second, "p");
    const Handle<SceneObject> secondHandle(second);
    // Added directly, not with Spawn, because the new component is already gone when this call
    // returns.
    second.AddComponent<Machine>();
    EXPECT_EQ(secondHandle, nullptr);
    EXPECT_EQ(Machine::Instance(), first);
    // The surplus Machine had no journal and writes nothing; its fate shows in the probe, which is
    // deactivated and destroyed with the object. No frame has been stepped, so no start line is
    // due.
    EXPECT_THAT(journal, ElementsAre("a:singleton-create", "a:activate", "p:create", "p:activate",
                                     "p:deactivate", "p:destroying"));

    // Unloading the scene destroys "First", which clears the instance and lets the next Machine
    // register.
    world.LoadSceneNow("Empty");
    EXPECT_EQ(Machine::Instance(), nullptr);
    world.LoadSceneNow("Other");
    ASSERT_NE(Machine::Instance(), nullptr);
    EXPECT_EQ(Machine::Instance()->id, "c");
}

// The boot scene loaded again: its copy of the persistent component destroys its object during
// the scene's set-up, and the rest of the scene is built as usual.
TEST_F(SingletonTest, PersistentSurvivesAReloadOfItsSceneWhoseCopyIsDestroyedAtOnce) {
    world.RegisterScene("Boot", [&](World& w) {
        SceneObject& root = w.CreateObject("Root");
        App& app = Spawn<App>(w, "GameApplication", "app", &root.GetTransform());
        // Shows whether a component behind the singleton still gets hooks when the object is
        // destroyed during set-up.
        AddProbe(app.Object(), "after");  // on the same object, after the singleton
        AddProbe(w.CreateObject("Splash"), "splash");
    });
    world.RegisterScene("Level", [](World&) {});
    world.LoadSceneNow("Boot");
    App* app = App::Instance();
    ASSERT_NE(app, nullptr);
    // The object began as a child of "Root"; registering moved it to the top level.
    EXPECT_EQ(app->Object().GetTransform().Parent(), nullptr);
    EXPECT_TRUE(app->Object().KeptAcrossScenes());
    app->state = 7;
    test.Step();

    world.LoadScene("Level");
    test.Step();
    world.LoadScene("Boot");
    // LoadScene only requests the change and the next step carries it out, so clearing in between
    // leaves just what the reload writes.
    journal.clear();
    test.Step();
    EXPECT_EQ(App::Instance(), app);
    EXPECT_EQ(app->state, 7);
    EXPECT_EQ(CountObjects("GameApplication"), 1u);
    // Neither "app" nor "after" appears: the copy's object is gone before the probe on it is
    // created.
    EXPECT_THAT(journal, ElementsAre("splash:create", "splash:activate"));

    journal.clear();
    test.Step();
    EXPECT_THAT(journal, ElementsAre("splash:start"));
    // Only the copy's own object was destroyed; its parent was built and stays.
    EXPECT_NE(world.FindObject("Root"), nullptr);
}

TEST_F(SingletonTest, PersistentAutoCreateMakesAnObjectThatSurvivesSceneChanges) {
    world.RegisterScene("Level", [](World&) {});
    world.RegisterScene("Placed", [&](World& w) { Spawn<Tracker>(w, "PlacedTracker", "placed"); });
    world.LoadSceneNow("Level");
    // No Tracker exists yet, so this access makes one on an object named after kShortName.
    Tracker* tracker = Tracker::Instance();
    ASSERT_NE(tracker, nullptr);
    EXPECT_EQ(tracker->Object().Name(), "Tracker");
    EXPECT_TRUE(tracker->Object().KeptAcrossScenes());
    EXPECT_EQ(Tracker::Instance(), tracker);
    tracker->state = 3;

    // A copy placed in the next scene destroys its own object; the instance stays.
    world.LoadSceneNow("Placed");
    EXPECT_EQ(world.FindObject("PlacedTracker"), nullptr);
    EXPECT_EQ(Tracker::Instance(), tracker);
    EXPECT_EQ(tracker->state, 3);
    EXPECT_EQ(CountObjects("Tracker"), 1u);
    // The made tracker never had a journal, and the copy destroyed itself in OnCreate before it
    // could reach OnSingletonCreate or its activation.
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(SingletonTest, PersistentAutoCreateTakesAPlacedComponentOnFirstRead) {
    world.RegisterScene("Placed", [&](World& w) { Spawn<Tracker>(w, "PlacedTracker", "placed"); });
    world.RegisterScene("Level", [](World&) {});
    world.LoadSceneNow("Placed");
    // This read has to come before the scene change: it is what makes the placed component the
    // instance and keeps its object.
    Tracker* tracker = Tracker::Instance();
    ASSERT_NE(tracker, nullptr);
    EXPECT_EQ(tracker->id, "placed");
    // The placed object keeps its own name, so a count of 0 means that no extra one was made.
    EXPECT_EQ(CountObjects("Tracker"), 0u);
    world.LoadSceneNow("Level");
    EXPECT_EQ(Tracker::Instance(), tracker);
    EXPECT_THAT(journal, ElementsAre("placed:singleton-create", "placed:activate"));
}

TEST_F(SingletonTest, AutoCreateWithSeveralTakesTheFirstAndLogsOncePerSearch) {
    world.RegisterScene("Level", [&](World& w) {
        Spawn<Finder>(w, "A", "a");
        Spawn<Finder>(w, "B", "b");
        Spawn<Finder>(w, "C", "c");
    });
    world.LoadSceneNow("Level");
    Finder* a = Finder::Instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->id, "a");
    // The known instance is returned without a new search, which is why the error below is there
    // once.
    EXPECT_EQ(Finder::Instance(), a);
    EXPECT_THAT(test.Errors(), ElementsAre("[Kavora]There is more than one Finder in the scene."));
    EXPECT_NE(world.FindObject("B"), nullptr);

    // Destroying a component that is not the instance forgets the instance too: with A inactive,
    // the next search finds C alone.
    a->Object().SetActive(false);
    // Being inactive does not end an instance; only a new search would pass it over.
    EXPECT_EQ(Finder::Instance(), a);
    world.Destroy(*world.FindObject("B"));
    test.Step();
    Finder* c = Finder::Instance();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->id, "c");
    // The second search found C alone, so no further error was added to the first.
    EXPECT_EQ(test.Errors().size(), 1u);

    // Quitting forgets it as well: with no active Finder left, a new one is made, not kept.
    c->Object().SetActive(false);
    world.Quit();
    Finder* made = Finder::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Object().Name(), "Finder");
    EXPECT_FALSE(made->Object().KeptAcrossScenes());
    world.LoadSceneNow("Level");
    // The made object went with the scene change, and the reloaded scene names its objects A, B
    // and C.
    EXPECT_EQ(CountObjects("Finder"), 0u);
}

TEST_F(SingletonTest, AutoCreateForgetsADestroyedInstanceAndMakesANewOne) {
    world.RegisterScene("Level", [](World&) {});
    world.LoadSceneNow("Level");
    Finder* first = Finder::Instance();
    ASSERT_NE(first, nullptr);
    const Handle<Finder> firstHandle(first);
    world.Destroy(first->Object());
    EXPECT_EQ(Finder::Instance(), first);  // until the end of the frame
    test.Step();
    EXPECT_EQ(firstHandle, nullptr);
    Finder* second = Finder::Instance();
    ASSERT_NE(second, nullptr);
    // Handles are compared, not addresses, since a new component might be placed where the old one
    // was.
    EXPECT_NE(Handle<Finder>(second), firstHandle);
    EXPECT_THAT(test.Errors(), IsEmpty());
}

}  // namespace
}  // namespace Kavora::Utilities

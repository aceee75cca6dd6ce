/*
 * Runs the container inside a TestWorld and checks what gets injected, when, and from which
 * context. Consumer and its base write their callbacks into events together with what was filled
 * at that moment, so one list comparison covers both order and content. The installers bind a
 * score board, a progression and a level record in different ways; the tests load scenes built
 * from them and then look at the fields, the contexts and the logged errors. RegisterDiTestTypes
 * supplies the type names that the expected error texts contain.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/reflection/TypeRegistry.h"
#include "engine/di/DiContext.h"
#include "engine/di/DiSystem.h"
#include "engine/di/Installer.h"
#include "engine/testing/TestWorld.h"
#include "engine/tests/EngineTestTypes.h"

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class ScoreBoard : public Component {};

// A plain record, as the level's scene record is.
struct LevelInfo {
    std::string id;
};

class Progression : public Component {
public:
    int level = 1;
    // Returns a copy of the state at the time of the call: level 2 gives the id "L2".
    LevelInfo Current() const { return {"L" + std::to_string(level)}; }
};

class BaseConsumer : public Component {
public:
    Handle<Progression> progression;
    std::vector<std::string> events;

    void BaseInjected() {
        events.push_back("base-inject progression=" + std::to_string(progression != nullptr));
    }
};

class Consumer : public BaseConsumer {
public:
    Handle<ScoreBoard> board;
    // A raw pointer, since LevelInfo has no anchor; in these tests the record belongs to the
    // context that bound it, and a replaced scene context frees it.
    LevelInfo* level = nullptr;

    void Injected() {
        events.push_back("inject board=" + std::to_string(board != nullptr) +
                         " level=" + (level != nullptr ? level->id : "none"));
    }

protected:
    void OnCreate() override { events.push_back("create board=" + std::to_string(board != nullptr)); }
    void OnStart() override { events.push_back("start board=" + std::to_string(board != nullptr)); }
};

// Binds whatever the test says.
class ScriptedInstaller : public Installer {
public:
    std::function<void(DiContext&)> install;
    // install must be set before set-up runs, as calling an empty std::function throws.
    void InstallBindings(DiContext& context) override { install(context); }
};

// On an object kept across scenes: binds the progression for every scene.
class AppInstaller : public Installer {
public:
    Handle<Progression> progression;
    // Binds the component behind the handle, weakly; the handle itself is not kept.
    void InstallBindings(DiContext& context) override { context.Bind(progression); }
};

// In each level scene: itself injected with the progression, it binds the level record as it is
// when the scene is set up, and the scene's score board.
class LevelInstaller : public Installer {
public:
    Handle<Progression> progression;
    Handle<ScoreBoard> board;
    void InstallBindings(DiContext& context) override {
        // Bound without a check, so an empty handle produces the missing-instance error that one
        // test expects.
        context.Bind(board);
        if (progression != nullptr) {
            // The context becomes the only owner of this snapshot; later changes to progression do
            // not reach it.
            context.Bind(std::make_shared<LevelInfo>(progression->Current()));
        }
    }
};

class DiSystemTest : public ::testing::Test {
protected:
    TestWorld test;
    World& world = test.GetWorld();
    // Asks for the container before a test registers or loads a scene. The order of the members
    // matters: world comes from test, and di from world.
    DiSystem& di = DiSystem::Of(world);

    // A level scene: a consumer first (installers run first whatever their place), a score
    // board, and the level installer.
    void RegisterLevel(const std::string& name, Consumer** consumer) {
        // The builder runs at a later load, so it copies the pointer to the caller's variable; a
        // reference to this parameter would dangle.
        world.RegisterScene(name, [consumer](World& w) {
            *consumer = &w.CreateObject("Player").AddComponent<Consumer>();
            auto& board = w.CreateObject("Board").AddComponent<ScoreBoard>();
            w.CreateObject("Installers").AddComponent<LevelInstaller>().board = board;
        });
    }
};

TEST_F(DiSystemTest, FieldsThenInjectionMethodsBaseFirstAfterCreateAndBeforeStart) {
    Consumer* consumer = nullptr;
    ScoreBoard* board = nullptr;
    world.RegisterScene("Level", [&](World& w) {
        consumer = &w.CreateObject("Player").AddComponent<Consumer>();
        auto& progression = w.CreateObject("Progression").AddComponent<Progression>();
        // An installer on an inactive object installs nothing.
        SceneObject& switchedOff = w.CreateObject("Switched off");
        switchedOff.SetActive(false);
        auto& unused = switchedOff.AddComponent<ScoreBoard>();
        // If this ran, ScoreBoard would be bound twice and the final check for errors would fail.
        switchedOff.AddComponent<ScriptedInstaller>().install = [&unused](DiContext& context) {
            context.Bind(unused);
        };
        board = &w.CreateObject("Board").AddComponent<ScoreBoard>();
        auto& installer = w.CreateObject("Installers").AddComponent<ScriptedInstaller>();
        installer.install = [&board, &progression](DiContext& context) {
            context.Bind(*board);
            context.Bind<Progression>(progression);
            context.Bind(std::make_shared<LevelInfo>(LevelInfo{"L7"}));
        };
    });
    world.LoadSceneNow("Level");
    // The create entry shows board=0 because injection comes after OnCreate; the base method runs
    // before the derived one. No start entry exists until the Step below.
    EXPECT_THAT(consumer->events,
                ElementsAre("create board=0", "base-inject progression=1", "inject board=1 level=L7"));
    test.Step();
    EXPECT_EQ(consumer->events.back(), "start board=1");
    EXPECT_EQ(consumer->board.Get(), board);
    EXPECT_TRUE(test.Errors().empty());
}

TEST_F(DiSystemTest, RunWideInstallerFeedsEachScenesInstallerAndConsumersResolveThroughTheParent) {
    Progression* progression = nullptr;
    Consumer* consumer = nullptr;
    world.RegisterScene("Boot", [&](World& w) {
        SceneObject& app = w.CreateObject("App");
        w.KeepAcrossScenes(app);
        progression = &app.AddComponent<Progression>();
        // Set by hand, since this installer is the source of the run-wide progression and could
        // not have it injected.
        app.AddComponent<AppInstaller>().progression = *progression;
        consumer = &w.CreateObject("Player").AddComponent<Consumer>();
        auto& board = w.CreateObject("Board").AddComponent<ScoreBoard>();
        w.CreateObject("Installers").AddComponent<LevelInstaller>().board = board;
    });
    RegisterLevel("Level", &consumer);

    world.LoadSceneNow("Boot");
    EXPECT_EQ(di.RunWide().Resolve<Progression>(), progression);
    // Not bound here, so the consumer's progression below must have come through the parent.
    EXPECT_FALSE(di.SceneContext().IsBoundHere(typeid(Progression)));
    EXPECT_EQ(consumer->progression.Get(), progression);
    EXPECT_EQ(consumer->level->id, "L1");

    progression->level = 2;  // the next scene's installer evaluates the record anew
    world.LoadSceneNow("Level");
    // This scene creates no Progression; the one kept from Boot still answers.
    EXPECT_EQ(consumer->progression.Get(), progression);
    EXPECT_EQ(consumer->level->id, "L2");
    EXPECT_EQ(consumer->board.Get(), world.FindObject("Board")->GetComponent<ScoreBoard>());
    EXPECT_EQ(di.RunWide().Resolve<LevelInfo>(), nullptr);  // scene bindings stay in the scene
    // Also shows that the kept installer did not bind a second time, which would have logged an
    // error.
    EXPECT_TRUE(test.Errors().empty());
}

TEST_F(DiSystemTest, UnresolvedBindingIsReportedWithItsNamesAndTheSceneStillLoads) {
    Consumer* consumer = nullptr;
    world.RegisterScene("Level", [&](World& w) {
        consumer = &w.CreateObject("Lonely").AddComponent<Consumer>();
        // An installer whose editor reference was left empty.
        w.CreateObject("Installers").AddComponent<LevelInstaller>();
    });
    world.LoadSceneNow("Level");
    const auto errors = test.Errors();
    // Two errors come from the installer (its own field, then the empty board) and three from the
    // consumer's fields, base class first. The missing LevelInfo binding logs nothing by itself in
    // the installer.
    ASSERT_EQ(errors.size(), 5u);
    EXPECT_THAT(errors[0], HasSubstr("nothing is bound to DiTestProgression for the field progression of "
                                     "DiTestLevelInstaller on the object 'Installers'"));
    EXPECT_THAT(errors[1],
                HasSubstr("DiTestScoreBoard cannot be bound in the context Level: the instance is missing"));
    // progression is declared in BaseConsumer, yet the message names the concrete class.
    EXPECT_THAT(errors[2],
                HasSubstr("DiTestProgression for the field progression of DiTestConsumer on the object "
                          "'Lonely'"));
    EXPECT_THAT(errors[3],
                HasSubstr("DiTestScoreBoard for the field board of DiTestConsumer on the object 'Lonely'"));
    // LevelInfo is not registered, so the message carries its demangled C++ name with namespaces;
    // the substring match skips those.
    EXPECT_THAT(errors[4], HasSubstr("LevelInfo for the field level of DiTestConsumer"));
    EXPECT_EQ(test.Logs()[2].context, "Lonely");
    test.Step();
    EXPECT_THAT(consumer->events, ElementsAre("create board=0", "base-inject progression=0",
                                              "inject board=0 level=none", "start board=0"));
}

TEST_F(DiSystemTest, InstantiatedObjectsAreInjectedRightAfterTheirOnCreate) {
    SceneObject& app = world.CreateObject("App");
    world.KeepAcrossScenes(app);
    di.RunWide().Bind(app.AddComponent<Progression>());  // code may bind run-wide instances too
    Consumer* consumer = nullptr;
    RegisterLevel("Level", &consumer);
    world.LoadSceneNow("Level");
    // Made by code at run time: not injected, so its copy starts empty too.
    SceneObject& prefab = world.CreateObject("Prefab");
    prefab.AddComponent<Consumer>();
    test.Step();

    auto& copy = *world.Instantiate(prefab).GetComponent<Consumer>();
    // The match is exact, so entries recorded by the prefab's own consumer must not turn up in the
    // copy.
    EXPECT_THAT(copy.events,
                ElementsAre("create board=0", "base-inject progression=1", "inject board=1 level=L1"));
    EXPECT_EQ(copy.board.Get(), consumer->board.Get());
    // Same address: Instantiate uses the scene context as it stands and makes no new record.
    EXPECT_EQ(copy.level, consumer->level);
    EXPECT_TRUE(test.Errors().empty());
}

TEST(DiContextTest, ResolvesHereThenUpTheParentsAndForgetsDestroyedComponents) {
    TestWorld test;
    World& world = test.GetWorld();
    auto& outer = world.CreateObject("Outer").AddComponent<ScoreBoard>();
    auto& inner = world.CreateObject("Inner").AddComponent<ScoreBoard>();
    auto record = std::make_shared<LevelInfo>(LevelInfo{"kept"});
    LevelInfo plain{"plain"};

    DiContext parent("parent");
    // Declared after its parent, so it is destroyed first and its parent pointer stays valid.
    DiContext child("child", &parent);
    parent.Bind(outer);
    parent.Bind(plain);
    child.Bind(inner);
    // Copies the shared pointer; after the reset below the context holds the only share.
    child.Bind(record);
    const std::weak_ptr<LevelInfo> watched = record;
    record.reset();

    EXPECT_EQ(child.Resolve<ScoreBoard>(), &inner);     // the nearer binding shadows the parent's
    EXPECT_EQ(child.Resolve<LevelInfo>()->id, "kept");  // the context keeps a shared record alive
    EXPECT_EQ(parent.Resolve<LevelInfo>(), &plain);
    EXPECT_EQ(parent.Resolve<Progression>(), nullptr);

    world.DestroyImmediate(inner.Object());
    EXPECT_EQ(child.Resolve<ScoreBoard>(), &outer);  // a destroyed instance counts as unbound

    // The dead inner binding still holds the slot, so this one is refused; lookups go on finding
    // outer through the parent.
    child.Bind(outer);
    EXPECT_TRUE(test.Logged("DiTestScoreBoard is bound twice in the context child"));
    EXPECT_FALSE(watched.expired());
}

}  // namespace

void RegisterDiTestTypes(TypeRegistry& registry) {
    registry.Register<ScoreBoard, Component>("DiTestScoreBoard");
    registry.Register<Progression, Component>("DiTestProgression");
    // Injected marks a field for the container to fill; Field members are set by the scene
    // builders above.
    registry.Register<BaseConsumer, Component>("DiTestBaseConsumer")
        .Injected("progression", &BaseConsumer::progression)
        .InjectMethod(&BaseConsumer::BaseInjected);
    registry.Register<Consumer, BaseConsumer>("DiTestConsumer")
        .Injected("board", &Consumer::board)
        .Injected("level", &Consumer::level)
        .InjectMethod(&Consumer::Injected);
    registry.Register<AppInstaller, Installer>("DiTestAppInstaller")
        .Field("progression", &AppInstaller::progression);
    registry.Register<LevelInstaller, Installer>("DiTestLevelInstaller")
        .Injected("progression", &LevelInstaller::progression)
        .Field("board", &LevelInstaller::board);
}

}  // namespace Engine::Testing

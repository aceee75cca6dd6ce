// The frame passes call only the components whose class implements their hook: which hooks a
// class implements, and the hook lists kept right while components come and go during a pass.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/testing/TestWorld.h"

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Writes "id:hook" into a shared journal; `onHook` runs after each note.
class Noted : public Component {
public:
    std::vector<std::string>* journal = nullptr;
    std::string id;
    std::function<void()> onHook;

protected:
    void Note(const char* hook) {
        journal->push_back(id + ":" + hook);
        if (onHook) {
            onHook();
        }
    }
};

class FrameOnly : public Noted {
protected:
    void OnFrame() override { Note("frame"); }
};

// Overrides a hook its base left empty.
class FrameAndLate final : public FrameOnly {
protected:
    void OnLateFrame() override { Note("late"); }
};

class LateOnly final : public Noted {
public:
    void OnLateFrame() override { Note("late"); }
};

class StepOnly final : public Noted {
    void OnPhysicsStep() override { Note("step"); }
};

class InheritsFrame final : public FrameOnly {};

// Registered in the suite's types (below): the registry keeps its hooks.
class RegisteredLate final : public Noted {
protected:
    void OnLateFrame() override { Note("late"); }
};

// Never registered: attached as a plain component, it is called in every pass.
class UnregisteredAll final : public Noted {
protected:
    void OnPhysicsStep() override { Note("step"); }
    void OnFrame() override { Note("frame"); }
    void OnLateFrame() override { Note("late"); }
};

TEST(FrameHooksTest, AClassImplementsTheHooksItOrABaseOverrides) {
    EXPECT_EQ(FrameHooks::Of<Noted>(), 0u);
    EXPECT_EQ(FrameHooks::Of<FrameOnly>(), FrameHooks::kFrameHook);
    EXPECT_EQ(FrameHooks::Of<InheritsFrame>(), FrameHooks::kFrameHook);
    EXPECT_EQ(FrameHooks::Of<FrameAndLate>(), FrameHooks::kFrameHook | FrameHooks::kLateFrameHook);
    EXPECT_EQ(FrameHooks::Of<LateOnly>(), FrameHooks::kLateFrameHook);
    EXPECT_EQ(FrameHooks::Of<StepOnly>(), FrameHooks::kPhysicsStepHook);
    EXPECT_EQ(FrameHooks::Of<UnregisteredAll>(), FrameHooks::kAllHooks);

    const TypeInfo* registered = TypeRegistry::Instance().Find("FrameHooksTest.RegisteredLate");
    ASSERT_NE(registered, nullptr);
    EXPECT_EQ(registered->FrameHookBits(), FrameHooks::kLateFrameHook);
}

class FrameHooksPassTest : public ::testing::Test {
protected:
    template <class T>
    T& Add(const std::string& id) {
        return Join(world.CreateObject(id).AddComponent<T>(), id);
    }
    template <class T>
    T& Join(T& component, const std::string& id) {
        component.journal = &journal;
        component.id = id;
        return component;
    }

    std::vector<std::string> journal;  // outlives the world, whose teardown may still write to it
    TestWorld test;
    World& world = test.GetWorld();
};

TEST_F(FrameHooksPassTest, EachPassCallsTheComponentsWhoseClassImplementsItsHook) {
    Add<StepOnly>("s");
    Add<FrameOnly>("f");
    Add<FrameAndLate>("b");
    Add<LateOnly>("l");
    // Made by the registry and attached as scene documents and copies do: its registered hooks.
    const TypeInfo* registered = TypeRegistry::Instance().Find("FrameHooksTest.RegisteredLate");
    ASSERT_NE(registered, nullptr);
    Join(static_cast<RegisteredLate&>(world.CreateObject("r").Attach(registered->Create())), "r");
    // Attached as a plain component of an unknown class: every pass.
    Join(static_cast<UnregisteredAll&>(world.CreateObject("u").Attach(std::make_unique<UnregisteredAll>())),
         "u");
    test.Step();
    EXPECT_THAT(journal, ElementsAre("s:step", "u:step", "f:frame", "b:frame", "u:frame", "b:late", "l:late",
                                     "r:late", "u:late"));
}

TEST_F(FrameHooksPassTest, ComponentsLeavingOrJoiningDuringAPassAreLeftOutUntilTheNextFrame) {
    LateOnly& keeper = Add<LateOnly>("k");
    LateOnly& leaving = Add<LateOnly>("x");
    LateOnly& returning = Add<LateOnly>("y");
    Add<LateOnly>("w");
    const Handle<SceneObject> destroyed(world.FindObject("w"));
    returning.SetEnabled(false);
    test.Step();
    EXPECT_THAT(journal, ElementsAre("k:late", "x:late", "w:late"));

    journal.clear();
    keeper.onHook = [&, done = false]() mutable {
        if (!std::exchange(done, true)) {
            leaving.SetEnabled(false);
            returning.SetEnabled(true);
            world.DestroyImmediate(*destroyed);
            Join(world.CreateObject("z").AddComponent<LateOnly>(), "z");
        }
    };
    test.Step();
    EXPECT_THAT(journal, ElementsAre("k:late"));

    // The returning component joined at the end, the new one after it once started.
    journal.clear();
    test.Step();
    EXPECT_THAT(journal, ElementsAre("k:late", "y:late", "z:late"));
}

TEST_F(FrameHooksPassTest, ComponentsLeaveTheRightPlaceAfterTheListsWereCompacted) {
    FrameAndLate& first = Add<FrameAndLate>("a");
    Add<FrameAndLate>("b");
    FrameAndLate& third = Add<FrameAndLate>("c");
    test.Step();
    first.SetEnabled(false);
    test.Step();  // closes the hole the first one left
    third.SetEnabled(false);
    journal.clear();
    test.Step();
    EXPECT_THAT(journal, ElementsAre("b:frame", "b:late"));

    first.SetEnabled(true);
    third.SetEnabled(true);
    journal.clear();
    test.Step();
    EXPECT_THAT(journal, ElementsAre("b:frame", "a:frame", "c:frame", "b:late", "a:late", "c:late"));

    world.DestroyImmediate(first.Object());
    world.DestroyImmediate(third.Object());
    journal.clear();
    test.Step();
    EXPECT_THAT(journal, ElementsAre("b:frame", "b:late"));
}

TEST_F(FrameHooksPassTest, AComponentAddedDuringAPassStartsBeforeItsFirstHook) {
    FrameOnly& spawner = Add<FrameOnly>("p");
    spawner.onHook = [&, done = false]() mutable {
        if (!std::exchange(done, true)) {
            Join(world.CreateObject("n").AddComponent<FrameAndLate>(), "n");
        }
    };
    test.Step();
    EXPECT_THAT(journal, ElementsAre("p:frame"));
    journal.clear();
    test.Step();
    EXPECT_THAT(journal, ElementsAre("p:frame", "n:frame", "n:late"));
    EXPECT_THAT(test.Errors(), IsEmpty());
}

}  // namespace

void RegisterFrameHooksTestTypes(TypeRegistry& registry) {
    registry.Register<RegisteredLate, Component>("FrameHooksTest.RegisteredLate");
}

}  // namespace Engine::Testing

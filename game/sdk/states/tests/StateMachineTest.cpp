// Tests of the screen-state stack: what each operation calls on which state and in what order,
// with states destroyed or missing on the stack, and the states' screens and instance.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/testing/TestWorld.h"
#include "game/sdk/states/IState.h"
#include "game/sdk/states/StateMachine.h"

namespace Kavora {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using Journal = std::vector<std::string>;

// Notes each hook as "<name> <hook>", then shows or hides its screen as a plain state does.
class ProbeState : public IState<ProbeState> {
public:
    // Note does not test for null, so this must be set before the state machine calls any hook.
    Journal* journal = nullptr;

    void onSuspend() override {
        Note("suspend");
        IState<>::onSuspend();
    }
    void onResume() override {
        Note("resume");
        IState<>::onResume();
    }
    void onEnter() override {
        Note("enter");
        IState<>::onEnter();
    }
    void onExit() override {
        Note("exit");
        IState<>::onExit();
    }

private:
    void Note(const char* hook) { journal->push_back(Object().Name() + " " + hook); }
};

class StateMachineTest : public ::testing::Test {
protected:
    // Runs after the members are initialized, so `world` is ready for use here.
    StateMachineTest() { machine = &world.CreateObject("Machine").AddComponent<StateMachine>(); }

    // Makes two objects per call, the state's and its screen's. Names may repeat: each table case
    // below adds another "N" to the same world.
    ProbeState& State(const std::string& name) {
        Engine::SceneObject& object = world.CreateObject(name);
        Engine::SceneObject& screen = world.CreateObject(name + " screen");
        auto& state = object.AddComponent<ProbeState>();
        state.journal = &journal;
        state.guiMain = screen;
        return state;
    }
    // A stack of the named states, bottom first, pushed without a journal of their own.
    void Stack(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            // Pushed without suspending, so the screens of the lower states stay up as well.
            machine->PushState(&State(name), false);
        }
        // Drops the enter lines of the set-up, leaving the journal to the operation under test.
        journal.clear();
    }

    Engine::Testing::TestWorld test;
    Engine::World& world = test.GetWorld();
    StateMachine* machine = nullptr;
    // Destroyed before the world, which is fine while states write only from state machine hooks.
    // A state that noted its own destruction would need the journal declared ahead of `test`.
    Journal journal;
};

TEST_F(StateMachineTest, EachOperationCallsTheHooksOfTheStatesItMovesInOrder) {
    const struct {
        const char* name;
        std::vector<std::string> stack;
        std::function<void(StateMachine&, IState<>&)> operation;  // with a new state "N"
        Journal heard;
        int count;
    } cases[] = {
        {"push suspends the top",
         {"A"},
         [](StateMachine& m, IState<>& n) { m.PushState(&n); },
         {"A suspend", "N enter"},
         2},
        {"push without suspending",
         {"A"},
         [](StateMachine& m, IState<>& n) { m.PushState(&n, false); },
         {"N enter"},
         2},
        {"push on an empty stack", {}, [](StateMachine& m, IState<>& n) { m.PushState(&n); }, {"N enter"}, 1},
        {"pop resumes the next",
         {"A", "B"},
         [](StateMachine& m, IState<>&) { m.PopState(); },
         {"B exit", "A resume"},
         1},
        {"pop the last", {"A"}, [](StateMachine& m, IState<>&) { m.PopState(); }, {"A exit"}, 0},
        {"pop an empty stack", {}, [](StateMachine& m, IState<>&) { m.PopState(); }, {}, 0},
        {"switch leaves all, top first",
         {"A", "B", "C"},
         [](StateMachine& m, IState<>& n) { m.SwitchState(&n); },
         {"C suspend", "C exit", "B suspend", "B exit", "A suspend", "A exit", "N enter"},
         1},
        {"replace the top",
         {"A", "B"},
         [](StateMachine& m, IState<>& n) { m.ReplaceState(&n); },
         {"B suspend", "B exit", "N enter"},
         2},
        {"replace on an empty stack",
         {},
         [](StateMachine& m, IState<>& n) { m.ReplaceState(&n); },
         {"N enter"},
         1},
        {"refresh only leaves",
         {"A", "B", "C"},
         [](StateMachine& m, IState<>& n) { m.RefreshWithState(&n); },
         {"C exit", "B exit", "A exit", "N enter"},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the stack without calling hooks. The states of earlier cases live on in the
        // world but can no longer be reached from the machine.
        machine->stateStack.clear();
        Stack(c.stack);
        ProbeState& added = State("N");
        // For "replace the top" the stack A, B becomes A, N: B is suspended and left, A hears
        // nothing and the count stays 2.
        c.operation(*machine, added);
        EXPECT_THAT(journal, ElementsAreArray(c.heard));
        EXPECT_EQ(machine->Count(), c.count);
    }
}

TEST_F(StateMachineTest, ADestroyedOrMissingStateStaysOnTheStackButHearsNothing) {
    const struct {
        const char* name;
        std::function<void(StateMachine&, IState<>&)> operation;  // on A, B (destroyed), C, none
        Journal heard;
        int count;
    } cases[] = {
        {"push: the missing top is not suspended",
         [](StateMachine& m, IState<>& n) { m.PushState(&n); },
         {"N enter"},
         5},
        {"pop twice: the missing state is not left, the destroyed one not resumed",
         [](StateMachine& m, IState<>&) {
             // Takes off the missing state, which hears no exit, and resumes C below it.
             m.PopState();
             // Leaves C; the state below is the destroyed B, so nothing is resumed and A, B
             // remain.
             m.PopState();
         },
         {"C resume", "C exit"},
         2},
        {"pop three times",
         [](StateMachine& m, IState<>&) {
             for (int i = 0; i < 3; ++i) {
                 // The third round takes off the destroyed B without a hook and resumes A, the
                 // only one left.
                 m.PopState();
             }
         },
         {"C resume", "C exit", "A resume"},
         1},
        {"switch",
         [](StateMachine& m, IState<>& n) { m.SwitchState(&n); },
         {"C suspend", "C exit", "A suspend", "A exit", "N enter"},
         1},
        {"replace the missing top", [](StateMachine& m, IState<>& n) { m.ReplaceState(&n); }, {"N enter"}, 4},
        {"refresh",
         [](StateMachine& m, IState<>& n) { m.RefreshWithState(&n); },
         {"C exit", "A exit", "N enter"},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        machine->stateStack.clear();
        Stack({"A", "B", "C"});
        // The component goes at once, but its handle keeps its place in the stack and reads as
        // null from now on.
        world.DestroyImmediate(machine->stateStack[1]->Object());
        // With suspension off C hears nothing, so the journal is still empty when the operation
        // starts. The stack now has four entries, two of them without a live state.
        machine->PushState(nullptr, false);
        EXPECT_EQ(machine->CurrentState(), nullptr);
        ProbeState& added = State("N");
        c.operation(*machine, added);
        EXPECT_THAT(journal, ElementsAreArray(c.heard));
        // Dead entries count like live ones: pushing N gives 5, and replacing the missing top
        // leaves 4.
        EXPECT_EQ(machine->Count(), c.count);
    }
}

TEST_F(StateMachineTest, AStateShowsItsScreenWhileItIsOnTopAndLeavesAMissingScreenAlone) {
    ProbeState& first = State("A");
    ProbeState& second = State("B");
    // Taken while the handle is good; A's screen is not destroyed in this test.
    Engine::SceneObject& firstScreen = *first.guiMain;
    machine->PushState(&first);
    machine->PushState(&second, false);
    EXPECT_TRUE(firstScreen.ActiveSelf());  // not suspended: still shown
    // The default suspends B first, which hides B's screen.
    machine->PushState(&State("C"));
    EXPECT_FALSE(second.guiMain->ActiveSelf());
    // Leaves C and resumes B, so B's screen comes back.
    machine->PopState();
    EXPECT_TRUE(second.guiMain->ActiveSelf());
    EXPECT_EQ(machine->CurrentState(), &second);

    // Only the screen goes; B itself stays on the stack and still hears its hooks.
    world.DestroyImmediate(*second.guiMain);
    machine->PopState();  // leaving B touches no screen of its own any more
    // The journal still holds the lines of all the pushes above, so only the presence of this one
    // is asked for.
    EXPECT_THAT(journal, testing::Contains("B exit"));
    EXPECT_EQ(machine->CurrentState(), &first);
}

TEST_F(StateMachineTest, TheInstanceIsTheLastStateOfItsClassUntilOneIsDestroyed) {
    // The handle is static and shared by all tests in the process, so it must read as null once
    // the worlds of earlier tests have ended.
    EXPECT_EQ(ProbeState::Instance(), nullptr);
    ProbeState& first = State("A");
    EXPECT_EQ(ProbeState::Instance(), &first);
    // Creating a further state overwrites the handle even though the first state is still alive.
    ProbeState& second = State("B");
    EXPECT_EQ(ProbeState::Instance(), &second);
    // B is the instance and lives on, yet the destruction of A resets the handle they share.
    world.DestroyImmediate(first.Object());
    EXPECT_EQ(ProbeState::Instance(), nullptr);  // any state of the class clears it
}

}  // namespace
}  // namespace Kavora

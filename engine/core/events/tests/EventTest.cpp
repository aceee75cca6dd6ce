/*
 * Tests event delivery, configured action lists and calls by name, immediate and delayed. The
 * helper types write what they hear as text, so one comparison checks order and arguments
 * together. The action list tests reach the component's methods through the type registry, so the
 * registration at the end has to run before them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/events/ActionList.h"
#include "engine/core/events/Event.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/testing/TestWorld.h"
#include "engine/tests/EngineTestTypes.h"

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;

// A component with methods that scene data can call by name.
class Receiver : public Component {
public:
    std::vector<std::string> heard;
    // Optional counter owned by the test: it outlives the component, so pings can still be counted
    // after the component and its own record are destroyed.
    int* pings = nullptr;
    void Ping() {
        heard.push_back("ping");
        if (pings != nullptr)
            ++*pings;
    }
    void Take(int value) { heard.push_back("take " + std::to_string(value)); }
    void Paint(Color color) { heard.push_back("paint " + std::to_string(color.g)); }
    // Not registered by name below, since the event binds it by member pointer.
    void OnEventHeard(int value) { heard.push_back("event " + std::to_string(value)); }
};

// Has no anchor, so an event keeps a plain pointer to it and cannot notice its end: it must
// outlive the raises that reach it.
struct Listener {
    std::vector<std::string>* journal;
    std::string name;
    void Hear(int value) { journal->push_back(name + " " + std::to_string(value)); }
};

TEST(EventTest, RaisesInSubscriptionOrderOverASnapshot) {
    std::vector<std::string> journal;
    Event<int> event;
    Listener a{&journal, "a"};
    Listener b{&journal, "b"};
    Listener c{&journal, "c"};
    event.Subscribe(&a, &Listener::Hear);
    const auto id = event.Subscribe([&](int v) {
        journal.push_back("lambda " + std::to_string(v));
        event.Unsubscribe(&c, &Listener::Hear);  // removed during the raise: still runs this time
        event.Subscribe(&b, &Listener::Hear);    // added during the raise: not this time
    });
    event.Subscribe(&c, &Listener::Hear);
    // The raise walks [a, lambda, c] while the lambda replaces the event's list twice, ending at
    // [a, lambda, b]. Removing the lambda then leaves [a, b] for the second raise.
    event.Raise(1);
    EXPECT_THAT(journal, ElementsAre("a 1", "lambda 1", "c 1"));
    journal.clear();
    event.Unsubscribe(id);
    event.Raise(2);
    EXPECT_THAT(journal, ElementsAre("a 2", "b 2"));
}

TEST(EventTest, UnsubscribingAHandlerSubscribedTwiceRemovesItsLastOccurrence) {
    std::vector<std::string> journal;
    Event<int> event;
    Listener a{&journal, "a"};
    Listener b{&journal, "b"};
    event.Subscribe(&a, &Listener::Hear);
    event.Subscribe(&b, &Listener::Hear);
    event.Subscribe(&a, &Listener::Hear);
    // The search runs from the back, so [a, b, a] loses index 2 and keeps [a, b]; removing the
    // first occurrence would give "b 0" before "a 0".
    event.Unsubscribe(&a, &Listener::Hear);
    event.Raise(0);
    EXPECT_THAT(journal, ElementsAre("a 0", "b 0"));
}

TEST(EventTest, HandlersOfDestroyedComponentsAreDropped) {
    TestWorld test;
    Event<int> event;
    SceneObject& object = test.GetWorld().CreateObject("Listener");
    auto& receiver = object.AddComponent<Receiver>();
    event.Subscribe(&receiver, &Receiver::OnEventHeard);
    EXPECT_TRUE(event.HasSubscribers());
    test.GetWorld().DestroyImmediate(object);
    // The entry is still stored at this point, but only entries with a living anchor count as
    // subscribers; the next Subscribe would purge it.
    EXPECT_FALSE(event.HasSubscribers());
    event.Raise(3);  // must not touch the destroyed component
}

TEST(ActionListTest, ConfiguredCallsRunByNameWithTheirOwnOrThePassedArgument) {
    TestWorld test;
    SceneObject& object = test.GetWorld().CreateObject("Target");
    auto& receiver = object.AddComponent<Receiver>();
    ActionList<int> list;
    list.calls.push_back({Handle<SceneObject>(object), "", "Ping", {}, false});
    // The component filter is compared with the registered type name, while the empty filter of
    // the other entries accepts any component that has the method.
    list.calls.push_back({Handle<SceneObject>(object), "EventTest.Receiver", "Take", Value{7}, false});
    // Its own argument stays empty because the last flag makes it take the 42 given to Invoke.
    list.calls.push_back({Handle<SceneObject>(object), "", "Take", {}, true});
    // Keeps its own colour although the list is invoked with an int; std::to_string prints the
    // green value 1 with six decimals.
    list.calls.push_back({Handle<SceneObject>(object), "", "Paint", Value{Color{0, 1, 0}}, false});
    int codeHeard = 0;
    list.AddListener([&](int v) { codeHeard = v; });
    list.Invoke(42);
    EXPECT_THAT(receiver.heard, ElementsAre("ping", "take 7", "take 42", "paint 1.000000"));
    EXPECT_EQ(codeHeard, 42);
}

TEST(ActionListTest, MissingTargetsAndMethodsAreLoggedAndTheRestStillRuns) {
    TestWorld test;
    SceneObject& object = test.GetWorld().CreateObject("Target");
    auto& receiver = object.AddComponent<Receiver>();
    SceneObject& gone = test.GetWorld().CreateObject("Gone");
    ActionList<> list;
    list.calls.push_back({Handle<SceneObject>(gone), "", "Ping", {}, false});
    list.calls.push_back({Handle<SceneObject>(object), "", "NoSuchMethod", {}, false});
    list.calls.push_back({Handle<SceneObject>(object), "", "Ping", {}, false});
    // The entry took its handle while the object lived, so the loss shows only at Invoke. Both
    // failing entries stand ahead of the valid one, so the ping proves that neither stopped the
    // list.
    test.GetWorld().DestroyImmediate(gone);
    list.Invoke();
    EXPECT_THAT(receiver.heard, ElementsAre("ping"));
    EXPECT_TRUE(test.Logged("missing or destroyed"));
    EXPECT_TRUE(test.Logged("NoSuchMethod"));
}

TEST(CallByNameTest, MessagesReachEveryComponentWithTheMethodAndMissingRequiredReceiversAreErrors) {
    TestWorld test;
    SceneObject& object = test.GetWorld().CreateObject("Target");
    auto& first = object.AddComponent<Receiver>();
    auto& second = object.AddComponent<Receiver>();
    EXPECT_TRUE(object.CallByName("Take", Value{5}));
    EXPECT_THAT(first.heard, ElementsAre("take 5"));
    EXPECT_THAT(second.heard, ElementsAre("take 5"));

    // Both calls return false; the last argument decides only whether an error is logged, so the
    // check for no errors has to sit between them.
    EXPECT_FALSE(object.CallByName("Unknown", {}, false));
    EXPECT_TRUE(test.Errors().empty());
    EXPECT_FALSE(object.CallByName("Unknown", {}, true));
    EXPECT_TRUE(test.Logged("CallByName Unknown has no receiver!"));
}

TEST(CallByNameTest, DelayedCallsRunOnGameTimeAndAreCancelledWithTheirObject) {
    TestWorld test(0.1);
    World& world = test.GetWorld();
    auto& kept = world.CreateObject("Kept").AddComponent<Receiver>();
    auto& doomed = world.CreateObject("Doomed").AddComponent<Receiver>();
    int pings = 0;
    kept.pings = &pings;
    doomed.pings = &pings;
    kept.CallByNameLater("Ping", 0.5);
    doomed.CallByNameLater("Ping", 0.5);
    EXPECT_EQ(world.PendingCallCount(), 2u);
    // Four steps of 0.1 bring game time to 0.4, short of the due 0.5. The five steps at scale 0
    // add nothing, and the last step reaches 0.5; on unscaled time the calls would already have
    // run during the freeze.
    test.Step(4);
    world.GetTime().SetTimeScale(0.0);
    // Destruction is deferred to the end of a frame, so it happens within the frozen steps, before
    // the call can fall due.
    world.Destroy(doomed.Object());
    test.Step(5);
    EXPECT_EQ(pings, 0);
    world.GetTime().SetTimeScale(1.0);
    test.Step(1);
    EXPECT_THAT(kept.heard, ElementsAre("ping"));
    // Both components share the counter, so 1 means the destroyed one never pinged; the cancelled
    // call also leaves no pending entry and no error.
    EXPECT_EQ(pings, 1);
    EXPECT_EQ(world.PendingCallCount(), 0u);
    EXPECT_TRUE(test.Errors().empty());
}

}  // namespace

void RegisterEventTestTypes(TypeRegistry& registry) {
    // The tests look up these exact strings: renaming one here turns the matching configured call
    // into an error line.
    registry.Register<Receiver, Component>("EventTest.Receiver")
        .Method("Ping", &Receiver::Ping)
        .Method("Take", &Receiver::Take)
        .Method("Paint", &Receiver::Paint);
}
}  // namespace Engine::Testing

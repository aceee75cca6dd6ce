/*
 * Exercises the channels together with real listeners and dispatchers in a test world. Most cases
 * build int listeners through the fixture, raise the shared channel and compare the journal, whose
 * order shows who responded and when. They pin down what happens when listeners come and go during
 * a raise, how registration follows activation, and how calls by name receive the payload. A typed
 * suite at the end repeats one basic raise for the nine channel kinds.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/events/PersistentCall.h"
#include "engine/core/math/Rect.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/testing/TestWorld.h"
#include "game/level-flow/channels/AudioClipEvent.h"
#include "game/level-flow/channels/BasicEvent.h"
#include "game/level-flow/channels/BoolEvent.h"
#include "game/level-flow/channels/FloatEvent.h"
#include "game/level-flow/channels/IntEvent.h"
#include "game/level-flow/channels/RectEvent.h"
#include "game/level-flow/channels/StringArrayEvent.h"
#include "game/level-flow/channels/StringEvent.h"
#include "game/level-flow/channels/TextureEvent.h"
#include "game/tests/GameTestTypes.h"

namespace {

using Engine::SceneObject;
using Engine::World;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Journal = std::vector<std::string>;

// A component whose methods action lists call by name.
class Receiver : public Engine::Component {
public:
    // Not owned; must be set before a call arrives, because Take and Ping dereference it
    // unchecked.
    Journal* journal = nullptr;
    void Take(int value) { journal->push_back("take " + std::to_string(value)); }
    void Ping() { journal->push_back("ping"); }
};

// Adds a listener the way scene data does: fields first, then the object becomes active.
template <class Listener>
Listener& AddListener(World& world, const std::string& name, const decltype(Listener::Event)& channel) {
    SceneObject& object = world.CreateObject(name);
    // The listener reads Event when it activates. Added to an active object, it would activate
    // with a null channel, log an error and stay unregistered even after Event is set.
    object.SetActive(false);
    auto& listener = object.AddComponent<Listener>();
    listener.Event = channel;
    object.SetActive(true);
    return listener;
}

// Owns the world, one int channel and the journal that the responses write to. The channel belongs
// to the fixture rather than to a scene, so it survives a scene load.
class EventChannelTest : public ::testing::Test {
protected:
    // An int listener on its own object; its response notes "name value", then runs `also`.
    IntEventListener& Listen(const std::string& name, std::function<void()> also = {}) {
        auto& listener = AddListener<IntEventListener>(world, name, channel);
        // The name and the extra action are captured by copy, since the response runs long after
        // Listen has returned.
        listener.Response.AddListener([this, name, also](int value) {
            journal.push_back(name + " " + std::to_string(value));
            if (also) {
                also();
            }
        });
        return listener;
    }

    // Declared before the world, so it is destroyed after it: responses held by the world's
    // listeners write here.
    Journal journal;
    Engine::Testing::TestWorld test;
    // Refers into test, which therefore has to be declared first.
    World& world = test.GetWorld();
    std::shared_ptr<IntEvent> channel = std::make_shared<IntEvent>();
};

// The list is A, B and a raise walks it backwards, giving B then A.
TEST_F(EventChannelTest, RaisesTheLastRegisteredFirstAndKeepsOneEntryPerListener) {
    IntEventListener& a = Listen("A");
    Listen("B");
    // A is already registered by its activation; this second call must neither add an entry nor
    // move A to the end, which would make it respond first.
    channel->RegisterListener(a);
    EXPECT_EQ(channel->ListenerCount(), 2u);
    channel->Raise(1);
    EXPECT_THAT(journal, ElementsAre("B 1", "A 1"));
}

// B leaves the live list in the middle of the raise, but the walk goes over a snapshot of A, B, C,
// so A still gets its turn.
TEST_F(EventChannelTest, AListenerDeactivatingItselfWhileRespondingLeavesTheOthersRespondingOnce) {
    Listen("A");
    // Captured by reference: it is still null when the lambda is made, and set by the time the
    // channel is raised.
    IntEventListener* b = nullptr;
    b = &Listen("B", [&] { b->Object().SetActive(false); });
    Listen("C");
    channel->Raise(3);
    EXPECT_THAT(journal, ElementsAre("C 3", "B 3", "A 3"));
    EXPECT_EQ(channel->ListenerCount(), 2u);
    journal.clear();
    channel->Raise(4);
    EXPECT_THAT(journal, ElementsAre("C 4", "A 4"));
}

// Walking the live list by index, C would respond twice here once A is gone.
TEST_F(EventChannelTest, AListenerUnregisteredByAnEarlierResponseDoesNotRespond) {
    IntEventListener& a = Listen("A");
    Listen("B");
    // D is registered and then withdrawn, so the list holds A, B, C when the raise starts.
    IntEventListener& d = Listen("D");
    d.Object().SetActive(false);
    Listen("C", [&] {
        a.Object().SetActive(false);
        d.Object().SetActive(true);  // registered meanwhile: waits for the next raise
    });
    channel->Raise(5);
    // C's response turns the list into B, C, D. The snapshot still holds A, which fails the
    // IsRegistered check, and lacks D.
    EXPECT_THAT(journal, ElementsAre("C 5", "B 5"));
    journal.clear();
    channel->Raise(6);
    // The second raise takes its snapshot from B, C, D. C's response runs again but changes
    // nothing, as A is already inactive and D active.
    EXPECT_THAT(journal, ElementsAre("D 6", "C 6", "B 6"));
}

// Disabling the component and deactivating its object must each unregister the listener, and
// undoing either must register it again.
TEST_F(EventChannelTest, RegistrationFollowsActivation) {
    IntEventListener& listener = Listen("A");
    EXPECT_TRUE(channel->IsRegistered(listener));
    listener.SetEnabled(false);
    EXPECT_FALSE(channel->IsRegistered(listener));
    // Enabled again first, so that the next check depends on the object's activity alone.
    listener.SetEnabled(true);
    listener.Object().SetActive(false);
    EXPECT_FALSE(channel->IsRegistered(listener));
    listener.Object().SetActive(true);
    EXPECT_TRUE(channel->IsRegistered(listener));

    // The channel outlives the scene; its listeners unregistered on the way out.
    world.RegisterScene("Next", [](World&) {});
    // The listener reference must not be used after this, since its scene is gone.
    world.LoadSceneNow("Next");
    EXPECT_EQ(channel->ListenerCount(), 0u);
    channel->Raise(1);
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_THAT(test.Errors(), IsEmpty());
}

TEST_F(EventChannelTest, AListenerWithoutChannelLogsAnError) {
    // The new object is active, so the listener activates inside AddComponent, before Event could
    // be set.
    world.CreateObject("Deaf").AddComponent<IntEventListener>();
    // Matches part of the message logged by EventListener::OnActivate; rewording that message has
    // to keep these words.
    EXPECT_TRUE(test.Logged("no channel"));
}

TEST_F(EventChannelTest, ACopiedListenerListensToTheSameChannel) {
    IntEventListener& original = Listen("A");
    // The copy shares the channel pointer instead of cloning the channel, and registers itself as
    // a second listener when it activates.
    SceneObject& copy = world.Instantiate(original.Object());
    EXPECT_EQ(channel->ListenerCount(), 2u);
    EXPECT_EQ(copy.GetComponent<IntEventListener>()->Event, channel);
}

TEST_F(EventChannelTest, ResponsesCallMethodsByNameWithTheRaisedValue) {
    auto& receiver = world.CreateObject("Receiver").AddComponent<Receiver>();
    receiver.journal = &journal;
    IntEventListener& listener = Listen("A");
    // The entry's own argument is left empty, so the 7 that Take receives comes from the raise.
    // Configured calls run before responses added in code, hence "take 7" ahead of "A 7".
    listener.Response.calls.push_back({Engine::Handle<SceneObject>(receiver.Object()), "", "Take", {}, true});
    channel->Raise(7);
    EXPECT_THAT(journal, ElementsAre("take 7", "A 7"));
}

// A value cannot hold a rectangle: configured calls get their own argument, code gets the value.
TEST_F(EventChannelTest, APayloadAValueCannotHoldStillReachesCodeResponses) {
    auto& receiver = world.CreateObject("Receiver").AddComponent<Receiver>();
    receiver.journal = &journal;
    auto rects = std::make_shared<RectEvent>();
    auto& listener = AddListener<RectEventListener>(world, "R", rects);
    // Ping takes no parameter, so the call works without the rectangle.
    listener.Response.calls.push_back({Engine::Handle<SceneObject>(receiver.Object()), "", "Ping", {}, true});
    Engine::Rect heard;
    listener.Response.AddListener([&](Engine::Rect rect) { heard = rect; });
    rects->Raise(Engine::Rect(1, 2, 3, 4));
    EXPECT_THAT(journal, ElementsAre("ping"));
    EXPECT_EQ(heard, Engine::Rect(1, 2, 3, 4));
}

TEST_F(EventChannelTest, DispatchersRaiseTheirChannelWhenTheyHaveOne) {
    auto& dispatcher = world.CreateObject("Button").AddComponent<BoolEventDispatcher>();
    dispatcher.OnTriggerEvent(true);  // no channel: nothing happens

    auto bools = std::make_shared<BoolEvent>();
    auto& listener = AddListener<BoolEventListener>(world, "L", bools);
    listener.Response.AddListener([&](bool value) { journal.push_back(value ? "true" : "false"); });
    // Unlike a listener, a dispatcher reads its channel at each trigger, so it can be assigned
    // after activation.
    dispatcher.RaiseEvent = bools;
    // Goes through the method registered by name, which exists because a value can hold a bool.
    EXPECT_TRUE(dispatcher.Object().CallByName("OnTriggerEvent", Engine::Value{true}));

    auto basic = std::make_shared<BasicEvent>();
    auto& basicListener = AddListener<BasicEventListener>(world, "Basic", basic);
    basicListener.Response.AddListener([&] { journal.push_back("basic"); });
    auto& basicDispatcher = world.CreateObject("Trigger").AddComponent<BasicEventDispatcher>();
    basicDispatcher.RaiseEvent = basic;
    EXPECT_TRUE(basicDispatcher.Object().CallByName("OnTriggerEvent"));

    auto clips = std::make_shared<AudioClipEvent>();
    auto& clipDispatcher = world.CreateObject("Sound").AddComponent<AudioClipEventDispatcher>();
    // Called directly, as audio clips have no by-name method. A null clip is a valid payload; the
    // first call has no channel and the second no listener, so neither reaches the journal.
    clipDispatcher.OnTriggerEvent(nullptr);
    clipDispatcher.RaiseEvent = clips;
    clipDispatcher.OnTriggerEvent(nullptr);

    EXPECT_THAT(journal, ElementsAre("true", "basic"));
    EXPECT_THAT(test.Errors(), IsEmpty());
}

// Every family: a listener hears one raise of its channel with the payload's default value.
template <class Responses>
struct Raiser;
// Recovers the payload types from a listener's Response type, so the typed test need not list
// them.
template <class... Payload>
struct Raiser<Engine::ActionList<Payload...>> {
    template <class Channel>
    static void Raise(Channel& channel) {
        // Value-initializes the payload, e.g. 0 for an int or a null texture pointer; with an
        // empty pack this becomes Raise().
        channel.Raise(Payload{}...);
    }
};

template <class Listener>
class EveryFamilyTest : public ::testing::Test {};

using Listeners = ::testing::Types<BasicEventListener, BoolEventListener, FloatEventListener,
                                   IntEventListener, RectEventListener, StringEventListener,
                                   StringArrayEventListener, TextureEventListener, AudioClipEventListener>;
// Instantiates the suite once per listed listener; a new kind is covered only once it is added to
// the list.
TYPED_TEST_SUITE(EveryFamilyTest, Listeners);

TYPED_TEST(EveryFamilyTest, AListenerHearsItsChannel) {
    Engine::Testing::TestWorld test;
    // Derives the channel class from the listener's Event pointer, e.g. IntEvent for
    // IntEventListener.
    auto channel = std::make_shared<typename decltype(TypeParam::Event)::element_type>();
    auto& listener = AddListener<TypeParam>(test.GetWorld(), "Listener", channel);
    int heard = 0;
    // The generic parameter pack accepts both the basic event's empty payload and a single value.
    listener.Response.AddListener([&](const auto&...) { ++heard; });
    Raiser<decltype(TypeParam::Response)>::Raise(*channel);
    EXPECT_EQ(heard, 1);
}

}  // namespace

// Sits outside the unnamed namespace so that other files can call it. It has to run before the
// tests that configure calls to Receiver, because action lists find Take and Ping through the
// registry.
void RegisterEventChannelTestTypes(Engine::TypeRegistry& registry) {
    registry.Register<Receiver, Engine::Component>("EventChannelTest.Receiver")
        .Method("Take", &Receiver::Take)
        .Method("Ping", &Receiver::Ping);
}

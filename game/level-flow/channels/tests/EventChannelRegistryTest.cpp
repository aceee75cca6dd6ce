/*
 * Looks up the listener and dispatcher components in the global type registry by name and checks
 * the fields and methods scene data relies on. One table drives a single loop, so a new component
 * kind needs a new row here.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/reflection/TypeRegistry.h"

namespace {

// Nothing in this suite refers to the classes below: they are found because the suite's main
// registers the game's types.
struct Registered {
    std::string name;
    std::string channelField;
    std::string method;  // empty when a value cannot carry the payload
};

TEST(EventChannelRegistryTest, ListenersAndDispatchersAreRegisteredByName) {
    const Registered table[] = {
        {"BasicEventListener", "Event", "OnEventRaised"},
        {"BoolEventListener", "Event", "OnEventRaised"},
        {"FloatEventListener", "Event", "OnEventRaised"},
        {"IntEventListener", "Event", "OnEventRaised"},
        {"RectEventListener", "Event", ""},
        {"StringEventListener", "Event", "OnEventRaised"},
        {"StringArrayEventListener", "Event", ""},
        {"TextureEventListener", "Event", ""},
        {"AudioClipEventListener", "Event", ""},
        {"BasicEventDispatcher", "RaiseEvent", "OnTriggerEvent"},
        {"BoolEventDispatcher", "RaiseEvent", "OnTriggerEvent"},
        {"FloatEventDispatcher", "RaiseEvent", "OnTriggerEvent"},
        {"AudioClipEventDispatcher", "RaiseEvent", ""},
    };
    for (const Registered& entry : table) {
        // Names the row in failure messages, as the rows share the same assertions.
        SCOPED_TRACE(entry.name);
        const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().Find(entry.name);
        // Ends the whole test on failure, before the null pointer is used below.
        ASSERT_NE(type, nullptr);
        EXPECT_FALSE(type->IsAbstract());
        EXPECT_NE(type->FindField(entry.channelField), nullptr);
        // Listeners are told apart from dispatchers by their channel field; dispatchers have no
        // Response.
        if (entry.channelField == "Event") {
            EXPECT_NE(type->FindField("Response"), nullptr);
        }
        if (!entry.method.empty()) {
            const Engine::MethodInfo* method = type->FindMethod(entry.method);
            ASSERT_NE(method, nullptr);
            // rfind with position 0 tests for a prefix: "BasicEventListener" gives 0, so no
            // argument is expected, while "BoolEventListener" gives npos, so one is.
            EXPECT_EQ(method->takesArgument, entry.name.rfind("Basic", 0) != 0);
        } else {
            EXPECT_EQ(type->FindMethod("OnEventRaised"), nullptr);
            EXPECT_EQ(type->FindMethod("OnTriggerEvent"), nullptr);
        }
    }
}

}  // namespace

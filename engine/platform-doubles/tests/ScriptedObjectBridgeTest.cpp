/*
 * Walks the scripted object bridge through its whole cycle: answers are set per call kind, class
 * and member, calls are made against them, and the record is read back. Work for the UI thread is
 * held until the test runs it.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "engine/platform-doubles/ScriptedObjectBridge.h"

namespace Engine {
namespace {

TEST(PlatformTest, ScriptedBridgeAnswersRecordsAndHoldsUiSteps) {
    ScriptedObjectBridge bridge;
    const BridgeObject activity = ScriptedObjectBridge::MakeObject("Activity");
    bridge.Answer(ScriptedObjectBridge::CallKind::Method, "Activity", "getName", BridgeResult("main"));
    bridge.Answer(ScriptedObjectBridge::CallKind::StaticMethod, "Util", "fail",
                  BridgeResult::Failure("boom"));

    EXPECT_EQ(*bridge.CallMethod(activity, "getName", {}).Text(), "main");
    EXPECT_EQ(bridge.CallStatic("Util", "fail", {1}).ErrorMessage(), "boom");
    EXPECT_EQ(bridge.GetStatic("Util", "FIELD").ErrorMessage(), "Util.FIELD is not scripted");
    // The method is scripted for "Activity", but a none object has no class, so the call fails.
    EXPECT_TRUE(bridge.CallMethod(BridgeObject(), "getName", {}).Failed());

    const BridgeResult made = bridge.NewObject("Thing", {std::string("x")});
    ASSERT_NE(made.Object(), nullptr);
    // Equality compares the native records, so two objects of the same class name still differ.
    EXPECT_FALSE(*made.Object() == ScriptedObjectBridge::MakeObject("Thing"));

    int ran = 0;
    EXPECT_TRUE(bridge.RunOnUiThread(activity, [&] { ++ran; }).IsNone());
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(bridge.RunUiSteps(), 1u);
    EXPECT_EQ(ran, 1);

    // Two CallMethod calls and one each of CallStatic, GetStatic, NewObject and RunOnUiThread;
    // scripting answers and running the held steps are not recorded.
    EXPECT_EQ(bridge.Calls().size(), 6u);
    EXPECT_EQ(bridge.CountOf(ScriptedObjectBridge::CallKind::Method, "Activity", "getName"), 1);
    const auto* created = bridge.LastOf(ScriptedObjectBridge::CallKind::NewObject, "Thing", "");
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(std::get<std::string>(created->arguments.at(0)), "x");
}

}  // namespace
}  // namespace Engine

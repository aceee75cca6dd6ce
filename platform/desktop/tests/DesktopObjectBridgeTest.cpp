#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "engine/testing/TestWorld.h"
#include "platform/desktop/DesktopObjectBridge.h"

namespace Desktop {
namespace {

using Engine::BridgeObject;
using Engine::BridgeResult;
using Engine::LogLevel;
using Engine::ObjectBridge;

// The calls the publisher's service layer makes, against the desktop stand-in.
class DesktopObjectBridgeTest : public ::testing::Test {
protected:
    // The bridge takes the world's main-thread queue, so the world is declared before it and is
    // destroyed after it.
    DesktopObjectBridgeTest() : bridge(test.GetWorld().MainThread(), Settings(), "NZ") {}

    static PlatformSettings Settings() {
        PlatformSettings settings;
        settings.installedPackages = {"com.example.installed"};
        return settings;
    }

    BridgeObject Activity() {
        // Dereferences without a check: should the lookup fail there is no object to point to, so
        // this suits only calls that are expected to work.
        return *bridge.GetStatic(ObjectBridge::kPlayerClass, ObjectBridge::kCurrentActivityField).Object();
    }

    BridgeObject Context() { return *bridge.CallMethod(Activity(), "getApplicationContext", {}).Object(); }

    BridgeResult LaunchIntent(const std::string& id) {
        const BridgeResult manager = bridge.CallMethod(Activity(), "getPackageManager", {});
        return bridge.CallMethod(*manager.Object(), "getLaunchIntentForPackage", {id});
    }

    Engine::Testing::TestWorld test;
    DesktopObjectBridge bridge;
};

TEST_F(DesktopObjectBridgeTest, NativeHelperAnswersTheCountryForTheContext) {
    const BridgeResult helper = bridge.NewObject("co.kavora.kavorasdk.AndroidSDK", {});
    ASSERT_NE(helper.Object(), nullptr);
    const BridgeResult country = bridge.CallMethod(*helper.Object(), "GetCountryCode", {Context()});
    ASSERT_NE(country.Text(), nullptr);
    EXPECT_EQ(*country.Text(), "NZ");
    // Two separate calls must give handles that compare equal, since both stand for the one
    // application context.
    EXPECT_TRUE(Context() == Context());
    // Leaving out the context is a failure with a message, not a default country.
    EXPECT_TRUE(bridge.CallMethod(*helper.Object(), "GetCountryCode", {}).Failed());
}

TEST_F(DesktopObjectBridgeTest, LaunchIntentsForInstalledPackagesOnly) {
    EXPECT_NE(LaunchIntent("com.example.installed").Object(), nullptr);
    // A package that is not installed is an ordinary answer with nothing in it, whereas the empty
    // id below is a failure. Callers have to tell the two apart.
    EXPECT_TRUE(LaunchIntent("com.example.other").IsNone());
    const BridgeResult empty = LaunchIntent("");
    EXPECT_TRUE(empty.Failed());
    EXPECT_NE(empty.ErrorMessage().find("empty"), std::string::npos);
}

TEST_F(DesktopObjectBridgeTest, UnknownClassesMembersAndNullTargetsFail) {
    EXPECT_TRUE(bridge.NewObject("android.app.Nothing", {}).Failed());
    EXPECT_TRUE(bridge.CallMethod(Activity(), "finish", {}).Failed());
    EXPECT_TRUE(bridge.CallStatic("android.widget.Toast", "cancelAll", {}).Failed());
    EXPECT_TRUE(bridge.GetStatic("android.widget.Toast", "LENGTH_FOREVER").Failed());
    // The message must name the null target, so the cause is not mistaken for an unknown method.
    EXPECT_NE(bridge.CallMethod(BridgeObject(), "show", {}).ErrorMessage().find("null object"),
              std::string::npos);
    EXPECT_TRUE(bridge.RunOnUiThread(BridgeObject(), [] {}).Failed());
}

// Toast steps run on a thread of their own, one after the other; a shown toast reaches the log
// and the record on the main thread.
TEST_F(DesktopObjectBridgeTest, ToastStepsRunOffTheMainThreadInOrder) {
    const BridgeObject context = Context();
    // The steps write these variables from another thread without a lock. That works because the
    // steps run one after the other and the test reads the results only after WaitForUiThread.
    std::thread::id stepThread;
    BridgeObject toast;
    const auto show = [&](const std::string& text) {
        // The text is copied into the step, because the parameter is gone by the time the step
        // runs. The other variables are captured by reference and outlive the wait below.
        return [&, text] {
            stepThread = std::this_thread::get_id();
            const BridgeObject string = *bridge.NewObject("java.lang.String", {text}).Object();
            // The first step makes the toast and the second changes its text, so both later count
            // as the same toast.
            if (toast.IsNone()) {
                const BridgeResult length = bridge.GetStatic("android.widget.Toast", "LENGTH_SHORT");
                toast =
                    *bridge.CallStatic("android.widget.Toast", "makeText", {context, string, length.Value()})
                         .Object();
            } else {
                ASSERT_FALSE(bridge.CallMethod(toast, "setText", {string}).Failed());
            }
            ASSERT_FALSE(bridge.CallMethod(toast, "show", {}).Failed());
        };
    };
    EXPECT_TRUE(bridge.RunOnUiThread(Activity(), show("one")).IsNone());
    EXPECT_TRUE(bridge.RunOnUiThread(Activity(), show("two")).IsNone());
    // Needed before stepThread is read: until the steps have finished it may be unset or still
    // being written.
    bridge.WaitForUiThread();
    EXPECT_NE(stepThread, std::this_thread::get_id());
    EXPECT_TRUE(bridge.ShownToasts().empty());  // until the main thread drains its queue

    test.Step();
    const auto& shown = bridge.ShownToasts();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "one");
    EXPECT_EQ(shown[1].text, "two");
    // The same number twice shows that the second message reused the first toast, while the record
    // still keeps an entry for each showing.
    EXPECT_EQ(shown[0].toast, 1);
    EXPECT_EQ(shown[1].toast, 1);
    EXPECT_TRUE(test.Logged("Toast: one", LogLevel::Info));
    EXPECT_TRUE(test.Logged("Toast: two", LogLevel::Info));
}

TEST_F(DesktopObjectBridgeTest, AStepThatThrowsIsReportedOnTheMainThread) {
    // An exception that escaped a thread would end the whole program, so the bridge has to catch
    // it there and carry its message across.
    bridge.RunOnUiThread(Activity(), [] { throw std::runtime_error("step broke"); });
    bridge.WaitForUiThread();
    // The report waits in the main-thread queue, so the log line appears only after this step.
    test.Step();
    EXPECT_TRUE(test.Logged("A UI-thread step failed: step broke"));
}

}  // namespace
}  // namespace Desktop

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform-doubles/ScriptedDeviceFacts.h"
#include "engine/platform-doubles/ScriptedObjectBridge.h"
#include "engine/platform/BridgeError.h"
#include "engine/platform/Platform.h"
#include "engine/testing/TestWorld.h"
#include "game/sdk/KavoraSDK.h"
#include "game/testing/ScriptedPhone.h"
#include "platform/desktop/DesktopBackEnd.h"
#include "platform/desktop/DesktopObjectBridge.h"

namespace Kavora {
namespace {

using Engine::BridgeError;
using Engine::BridgeObject;
using Engine::BridgeResult;
using Engine::LogLevel;
using Engine::ObjectBridge;
using Engine::ScriptedObjectBridge;
using Kind = ScriptedObjectBridge::CallKind;

constexpr const char* kActivityClass = "android.app.Activity";
constexpr const char* kPackageManagerClass = "android.content.pm.PackageManager";
constexpr const char* kHelperClass = "co.kavora.kavorasdk.AndroidSDK";
constexpr const char* kStringClass = "java.lang.String";
constexpr const char* kToastClass = "android.widget.Toast";

// Gives a marker for a value of another type, so a wrong argument shows up as a failed comparison
// instead of an exception from std::get.
std::string TextOf(const Engine::BridgeValue& value) {
    const auto* text = std::get_if<std::string>(&value);
    return text != nullptr ? *text : "<not a string>";
}

// A world whose platform bridge is scripted: an activity, its context, the native helper and a
// package manager answer; everything else a test adds.
class KavoraSDKTest : public ::testing::Test {
protected:
    KavoraSDKTest() { bridge->Answer(Kind::Method, kActivityClass, "getPackageManager", packageManager); }

    Engine::Testing::TestWorld test;
    const Testing::ScriptedPhone phone{test.GetWorld()};
    ScriptedObjectBridge* const bridge = &phone.Bridge();
    const BridgeObject& activity = phone.Activity();
    const BridgeObject& context = phone.Context();
    const BridgeObject packageManager = ScriptedObjectBridge::MakeObject(kPackageManagerClass);
};

TEST_F(KavoraSDKTest, CountryCodeAsksTheHelperWithTheContextAndReusesBothAfterwards) {
    EXPECT_EQ(KavoraSDK::GetCountryCode(), "fr");
    EXPECT_EQ(KavoraSDK::GetCountryCode(), "fr");

    // Over two calls the helper, the context and the activity are each obtained once.
    EXPECT_EQ(bridge->CountOf(Kind::NewObject, kHelperClass, ""), 1);
    EXPECT_EQ(bridge->CountOf(Kind::Method, kActivityClass, "getApplicationContext"), 1);
    EXPECT_EQ(
        bridge->CountOf(Kind::StaticField, ObjectBridge::kPlayerClass, ObjectBridge::kCurrentActivityField),
        1);
    // The country code itself is not kept: both calls ask the helper.
    EXPECT_EQ(bridge->CountOf(Kind::Method, kHelperClass, "GetCountryCode"), 2);
    const auto* created = bridge->LastOf(Kind::NewObject, kHelperClass, "");
    ASSERT_NE(created, nullptr);
    EXPECT_TRUE(created->arguments.empty());
    const auto* asked = bridge->LastOf(Kind::Method, kHelperClass, "GetCountryCode");
    ASSERT_NE(asked, nullptr);
    // An assertion rather than an expectation, because the next line indexes the arguments.
    ASSERT_EQ(asked->arguments.size(), 1u);
    EXPECT_TRUE(std::get<BridgeObject>(asked->arguments[0]) == context);
}

TEST_F(KavoraSDKTest, CountryCodeErrorsReachTheCallerAndNothingFailedIsCached) {
    // A context that cannot be had is asked for again at the next call.
    bridge->Answer(Kind::Method, kActivityClass, "getApplicationContext", BridgeResult());
    EXPECT_THROW(KavoraSDK::GetCountryCode(), BridgeError);
    bridge->Answer(Kind::Method, kActivityClass, "getApplicationContext", context);
    EXPECT_EQ(KavoraSDK::GetCountryCode(), "fr");
    // Two requests, the one that gave nothing and the one that worked. Had the empty answer been
    // kept, the second call could not have returned "fr".
    EXPECT_EQ(bridge->CountOf(Kind::Method, kActivityClass, "getApplicationContext"), 2);
    EXPECT_EQ(bridge->CountOf(Kind::NewObject, kHelperClass, ""), 1);

    bridge->Answer(Kind::Method, kHelperClass, "GetCountryCode", BridgeResult::Failure("no telephony"));
    try {
        // A try block is used instead of EXPECT_THROW so that the text can be checked: the
        // bridge's message must arrive unchanged.
        KavoraSDK::GetCountryCode();
        FAIL() << "the bridge error did not reach the caller";
    } catch (const BridgeError& error) {
        EXPECT_STREQ(error.what(), "no telephony");
    }
    // The error is handed to the caller and not logged as well.
    EXPECT_TRUE(test.Logs().empty());
}

TEST_F(KavoraSDKTest, CountryCodeOfNoneIsEmpty) {
    // A helper that answers nothing gives an empty string, while an answer of another type, here
    // the number 7, is an error.
    bridge->Answer(Kind::Method, kHelperClass, "GetCountryCode", BridgeResult());
    EXPECT_EQ(KavoraSDK::GetCountryCode(), "");
    bridge->Answer(Kind::Method, kHelperClass, "GetCountryCode", BridgeResult(7));
    EXPECT_THROW(KavoraSDK::GetCountryCode(), BridgeError);
}

TEST_F(KavoraSDKTest, AppIsInstalledOnlyWhenItHasALaunchIntent) {
    const BridgeObject intent = ScriptedObjectBridge::MakeObject("android.content.Intent");
    // Respond runs a function for each call, so one lookup can give three outcomes by id: an
    // intent, nothing, or a failure.
    bridge->Respond(Kind::Method, kPackageManagerClass, "getLaunchIntentForPackage",
                    [&](const ScriptedObjectBridge::Call& call) -> BridgeResult {
                        const std::string id = TextOf(call.arguments.at(0));
                        if (id == "com.example.launcher") {
                            return intent;
                        }
                        if (id == "com.example.service") {  // installed, no launcher entry
                            return BridgeResult();
                        }
                        // The id is put in the failure text so that the log check below also shows
                        // which id reached the lookup.
                        return BridgeResult::Failure("NameNotFound " + id);
                    });

    EXPECT_TRUE(KavoraSDK::IsAppInstalled("com.example.launcher"));
    EXPECT_FALSE(KavoraSDK::IsAppInstalled("com.example.service"));
    // A package without a launch intent is a normal negative answer and leaves no log entry.
    EXPECT_TRUE(test.Logs().empty());

    EXPECT_FALSE(KavoraSDK::IsAppInstalled("com.example.gone"));
    ASSERT_EQ(test.Logs().size(), 1u);
    EXPECT_EQ(test.Logs()[0].level, LogLevel::Info);
    // The prefix is joined to the bridge's text with no separator, so "exception" runs straight
    // into "NameNotFound".
    EXPECT_EQ(test.Logs()[0].message, "exceptionNameNotFound com.example.gone");

    // The package manager is asked for every time; the lookup gets the id as it was given.
    EXPECT_EQ(bridge->CountOf(Kind::Method, kActivityClass, "getPackageManager"), 3);
    const auto* lookup = bridge->LastOf(Kind::Method, kPackageManagerClass, "getLaunchIntentForPackage");
    ASSERT_NE(lookup, nullptr);
    // The lookup has to be made on the object the activity returned.
    EXPECT_TRUE(lookup->target == packageManager);
}

TEST_F(KavoraSDKTest, AnErrorGettingThePackageManagerReachesTheCaller) {
    // A failed lookup is logged and answered with false, but a failure one step earlier, when the
    // package manager is fetched, is thrown.
    bridge->Answer(Kind::Method, kActivityClass, "getPackageManager", BridgeResult::Failure("dead activity"));
    EXPECT_THROW(KavoraSDK::IsAppInstalled("com.example.launcher"), BridgeError);
    EXPECT_EQ(bridge->CountOf(Kind::Method, kPackageManagerClass, "getLaunchIntentForPackage"), 0);
}

TEST_F(KavoraSDKTest, InternetIsConnectedUnlessNotReachable) {
    auto facts = std::make_unique<Engine::ScriptedDeviceFacts>();
    // The reference stays valid after the move, since moving a unique_ptr passes on ownership and
    // leaves the object where it is.
    Engine::ScriptedDeviceFacts& scripted = *facts;
    Engine::Platform::Of(test.GetWorld()).SetFacts(std::move(facts));
    const struct {
        Engine::NetworkReachability reachability;
        bool connected;
    } cases[] = {{Engine::NetworkReachability::NotReachable, false},
                 {Engine::NetworkReachability::ViaCarrier, true},
                 {Engine::NetworkReachability::ViaLocalNetwork, true}};
    for (const auto& c : cases) {
        // The same facts object is changed between cases, so the answer must be read afresh at
        // each call and not remembered.
        scripted.reachability = c.reachability;
        EXPECT_EQ(KavoraSDK::IsInternetConnected(), c.connected) << static_cast<int>(c.reachability);
    }
}

// Both toasts are asked for before the UI thread runs either step: each step still shows its own
// text, and the second reuses the first one's toast object.
TEST_F(KavoraSDKTest, TwoToastsInQuickSuccessionShareOneToastEndingOnTheSecondText) {
    const BridgeObject toast = ScriptedObjectBridge::MakeObject(kToastClass);
    // The 0 scripted here is what must come back as the duration argument of makeText.
    bridge->Answer(Kind::StaticField, kToastClass, "LENGTH_SHORT", BridgeResult(0));
    bridge->Answer(Kind::StaticMethod, kToastClass, "makeText", toast);
    bridge->Answer(Kind::Method, kToastClass, "setText", BridgeResult());
    bridge->Answer(Kind::Method, kToastClass, "show", BridgeResult());

    KavoraSDK::ShowToast("first");
    KavoraSDK::ShowToast("second");
    // Asking for a toast creates no Java string yet; that happens inside the UI step. Each step
    // must therefore carry its own text, or both would show "second".
    EXPECT_EQ(bridge->CountOf(Kind::NewObject, kStringClass, ""), 0);
    EXPECT_EQ(bridge->PendingUiSteps(), 2u);
    const auto* posted = bridge->LastOf(Kind::UiStep, kActivityClass, "");
    ASSERT_NE(posted, nullptr);
    // The UI step is posted through the activity, although the toast itself is made with the
    // application context.
    EXPECT_TRUE(posted->target == activity);

    bridge->RunUiSteps();

    // The recorded calls are in the order they were made, so the strings created show both which
    // texts were used and which came first.
    std::vector<std::string> texts;
    for (const auto& call : bridge->Calls()) {
        if (call.kind == Kind::NewObject && call.className == kStringClass) {
            texts.push_back(TextOf(call.arguments.at(0)));
        }
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"first", "second"}));
    // The first step makes the toast with makeText. The second finds it already there and calls
    // setText on it, then both call show.
    EXPECT_EQ(bridge->CountOf(Kind::StaticMethod, kToastClass, "makeText"), 1);
    const auto* made = bridge->LastOf(Kind::StaticMethod, kToastClass, "makeText");
    ASSERT_EQ(made->arguments.size(), 3u);
    EXPECT_TRUE(std::get<BridgeObject>(made->arguments[0]) == context);
    EXPECT_EQ(std::get<std::int32_t>(made->arguments[2]), 0);
    const auto* replaced = bridge->LastOf(Kind::Method, kToastClass, "setText");
    ASSERT_NE(replaced, nullptr);
    EXPECT_TRUE(replaced->target == toast);
    EXPECT_EQ(bridge->CountOf(Kind::Method, kToastClass, "show"), 2);

    // The step's log line reaches the log on the main thread, at the next frame.
    EXPECT_FALSE(test.Logged("Running on UI thread", LogLevel::Info));
    test.Step();
    EXPECT_TRUE(test.Logged("Running on UI thread", LogLevel::Info));
    EXPECT_TRUE(test.Errors().empty());
}

TEST_F(KavoraSDKTest, ToastFailuresAreLoggedNotThrown) {
    // With no current activity the failure happens inside ShowToast itself, so it is logged at
    // once and no UI step is queued.
    bridge->Answer(Kind::StaticField, std::string(ObjectBridge::kPlayerClass),
                   std::string(ObjectBridge::kCurrentActivityField), BridgeResult());
    EXPECT_NO_THROW(KavoraSDK::ShowToast("hello"));
    EXPECT_TRUE(test.Logged("The toast cannot be shown: currentActivity gave no object"));
    EXPECT_EQ(bridge->PendingUiSteps(), 0u);

    // Restoring the answer is enough to go on, because the missing activity was not remembered.
    bridge->Answer(Kind::StaticField, std::string(ObjectBridge::kPlayerClass),
                   std::string(ObjectBridge::kCurrentActivityField), activity);
    bridge->Answer(Kind::StaticField, kToastClass, "LENGTH_SHORT", BridgeResult(0));
    // This failure comes later, inside the UI step. ShowToast has already returned by then, so the
    // steps must run and the world must step before the message can be seen.
    bridge->Answer(Kind::StaticMethod, kToastClass, "makeText", BridgeResult::Failure("no looper"));
    EXPECT_NO_THROW(KavoraSDK::ShowToast("hello"));
    bridge->RunUiSteps();
    test.Step();
    EXPECT_TRUE(test.Logged("The toast was not shown: no looper"));
}

// Uses no fixture because it needs two worlds, one after the other, each with its own bridge.
TEST(KavoraSDKWorldTest, CachedObjectsBelongToTheWorld) {
    // Declared outside the block so that the handle outlives the first world and can be compared
    // with the second one's.
    BridgeObject first;
    {
        Engine::Testing::TestWorld test;
        auto bridge = std::make_unique<ScriptedObjectBridge>();
        bridge->Answer(Kind::StaticField, std::string(ObjectBridge::kPlayerClass),
                       std::string(ObjectBridge::kCurrentActivityField),
                       ScriptedObjectBridge::MakeObject(kActivityClass));
        Engine::Platform::Of(test.GetWorld()).SetBridge(std::move(bridge));
        first = KavoraSDK::GetCurrentActivity();
    }
    Engine::Testing::TestWorld next;
    auto bridge = std::make_unique<ScriptedObjectBridge>();
    // A second object of the same class, so only its identity can tell it from the first.
    const BridgeObject second = ScriptedObjectBridge::MakeObject(kActivityClass);
    bridge->Answer(Kind::StaticField, std::string(ObjectBridge::kPlayerClass),
                   std::string(ObjectBridge::kCurrentActivityField), second);
    Engine::Platform::Of(next.GetWorld()).SetBridge(std::move(bridge));
    EXPECT_TRUE(KavoraSDK::GetCurrentActivity() == second);
    // Without this check the one above would prove little: if both handles were equal, an activity
    // left over from the first world would pass too.
    EXPECT_FALSE(first == second);
}

// The desktop stand-ins end to end: the toast steps run on their own thread.
TEST(KavoraSDKDesktopTest, ToastsCountryAndInstalledAppsOnTheDesktopStandIns) {
    Engine::Testing::TestWorld test;
    Desktop::PlatformSettings settings;
    settings.country = "de";
    settings.installedPackages = {"com.example.other"};
    Desktop::DesktopBackEnd::Install(test.GetWorld(), settings);
    // The cast to a reference throws std::bad_cast if the installed bridge is of another type,
    // which ends the test here.
    auto& desktop =
        dynamic_cast<Desktop::DesktopObjectBridge&>(Engine::Platform::Of(test.GetWorld()).Bridge());

    EXPECT_EQ(KavoraSDK::GetCountryCode(), "de");
    EXPECT_TRUE(KavoraSDK::IsAppInstalled("com.example.other"));
    EXPECT_FALSE(KavoraSDK::IsAppInstalled("com.example.missing"));
    // An empty id is answered with false like an unknown one, and does not throw.
    EXPECT_FALSE(KavoraSDK::IsAppInstalled(""));
    EXPECT_TRUE(test.Logged("exception", LogLevel::Info));
    EXPECT_TRUE(KavoraSDK::IsInternetConnected());

    KavoraSDK::ShowToast("first");
    KavoraSDK::ShowToast("second");
    // The steps run on another thread, so the list of shown toasts is read only after waiting for
    // it. The world step that follows brings their log lines in.
    desktop.WaitForUiThread();
    test.Step();
    const auto& shown = desktop.ShownToasts();
    ASSERT_EQ(shown.size(), 2u);
    // Each show adds an entry, and equal toast values in both entries prove that one toast was
    // reused with a new text.
    EXPECT_EQ(shown[0].toast, shown[1].toast);
    EXPECT_EQ(shown[0].text, "first");
    EXPECT_EQ(shown[1].text, "second");
    EXPECT_TRUE(test.Logged("Toast: second", LogLevel::Info));
    EXPECT_TRUE(test.Logged("Running on UI thread", LogLevel::Info));
    EXPECT_TRUE(test.Errors().empty());
}

}  // namespace
}  // namespace Kavora

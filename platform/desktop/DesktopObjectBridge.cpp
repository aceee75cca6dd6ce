/*
 * Answers a small set of Java-style calls from fixed objects and the desktop settings. Each object
 * handed out carries a DesktopNative whose kind decides which methods CallMethod accepts; failures
 * come back as a BridgeResult with a Java-like message. Calls may come from the main thread and
 * from steps that RunOnUiThread queues on the UI thread, so a toast travels back to the main
 * thread through its queue before it is logged and recorded.
 */
#include "platform/desktop/DesktopObjectBridge.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/tasks/MainThreadQueue.h"

namespace Desktop {
namespace {

using Engine::BridgeObject;
using Engine::BridgeResult;
using Engine::BridgeValue;

constexpr std::string_view kActivityClass = "android.app.Activity";
constexpr std::string_view kContextClass = "android.content.Context";
constexpr std::string_view kNativeHelperClass = "co.kavora.kavorasdk.AndroidSDK";
constexpr std::string_view kPackageManagerClass = "android.content.pm.PackageManager";
constexpr std::string_view kIntentClass = "android.content.Intent";
constexpr std::string_view kStringClass = "java.lang.String";
constexpr std::string_view kToastClass = "android.widget.Toast";
// GetStatic answers this for LENGTH_SHORT. MakeToast checks only that a 32-bit integer was given
// as the length, not which one.
constexpr std::int32_t kToastLengthShort = 0;

// What the bridge keeps for each of its objects.
class DesktopNative final : public BridgeObject::Native {
public:
    // CallMethod has no case for Context, Intent and String, so each method called on one of these
    // fails as not found; they serve as arguments or results.
    enum class Kind { Activity, Context, NativeHelper, PackageManager, Intent, String, Toast };

    DesktopNative(Kind ofKind, std::string withText, int withNumber)
        : kind(ofKind), text(std::move(withText)), number(withNumber) {}

    const Kind kind;
    std::string text;  // a string's text; a toast's text (changed on the UI thread only)
    const int number;  // a toast's number
};

// Each call makes a new native part, so two toasts with the same text remain separate objects. The
// activity and the context are made once, in the constructor, and handed out again each time.
BridgeObject Make(std::string_view className, DesktopNative::Kind kind, std::string text = "",
                  int number = 0) {
    return BridgeObject(std::string(className),
                        std::make_shared<DesktopNative>(kind, std::move(text), number));
}

// Null both for an object that is not this bridge's and for one of another kind, so callers need a
// single check. The result is not const although the object is; setText relies on that to change a
// toast.
DesktopNative* Native(const BridgeObject& object, DesktopNative::Kind kind) {
    DesktopNative* native = object.NativeAs<DesktopNative>();
    return native != nullptr && native->kind == kind ? native : nullptr;
}

// The argument at `index` when it is one of this bridge's objects of that kind.
DesktopNative* ObjectArgument(const Engine::ObjectBridge::Arguments& arguments, std::size_t index,
                              DesktopNative::Kind kind) {
    // The range is checked here, so callers such as MakeToast may ask for an argument before they
    // have checked how many there are.
    if (index >= arguments.size()) {
        return nullptr;
    }
    const auto* object = std::get_if<BridgeObject>(&arguments[index]);
    return object != nullptr ? Native(*object, kind) : nullptr;
}

// Accepts only a plain string. A java.lang.String object made by NewObject is a BridgeObject and
// gives null here; ObjectArgument finds that one.
const std::string* TextArgument(const Engine::ObjectBridge::Arguments& arguments, std::size_t index) {
    return index < arguments.size() ? std::get_if<std::string>(&arguments[index]) : nullptr;
}

// Also the answer when the number of arguments is right but one has the wrong type; the message
// gives the count alone.
BridgeResult NoSuchMethod(std::string_view className, std::string_view method, std::size_t arguments) {
    return BridgeResult::Failure("java.lang.NoSuchMethodError: no method " + std::string(method) + " with " +
                                 std::to_string(arguments) + " argument(s) in class " +
                                 std::string(className));
}

}  // namespace

DesktopObjectBridge::DesktopObjectBridge(Engine::MainThreadQueue& mainThread, PlatformSettings settings,
                                         std::string country)
    : mainThread_(&mainThread),
      settings_(std::move(settings)),
      country_(std::move(country)),
      activity_(Make(kActivityClass, DesktopNative::Kind::Activity)),
      context_(Make(kContextClass, DesktopNative::Kind::Context)),
      shown_(std::make_shared<std::vector<ShownToast>>()),
      uiThread_(mainThread) {}

DesktopObjectBridge::~DesktopObjectBridge() {
    uiThread_.WaitUntilIdle();
}

BridgeResult DesktopObjectBridge::NewObject(std::string_view className, const Arguments& arguments) {
    if (className == kNativeHelperClass && arguments.empty()) {
        return Make(kNativeHelperClass, DesktopNative::Kind::NativeHelper);
    }
    if (className == kStringClass && arguments.size() == 1) {
        if (const std::string* text = TextArgument(arguments, 0)) {
            return Make(kStringClass, DesktopNative::Kind::String, *text);
        }
    }
    // The class is known but the arguments fit no constructor, which is a different error from an
    // unknown class. The toast class ends in the latter, as toasts come only from makeText.
    if (className == kNativeHelperClass || className == kStringClass) {
        return NoSuchMethod(className, "<init>", arguments.size());
    }
    return BridgeResult::Failure("java.lang.ClassNotFoundException: " + std::string(className));
}

BridgeResult DesktopObjectBridge::CallMethod(const BridgeObject& target, std::string_view method,
                                             const Arguments& arguments) {
    using Kind = DesktopNative::Kind;
    // Tested before the native part is looked up, so that a call on no object is told apart from a
    // call on an object of another bridge.
    if (target.IsNone()) {
        return BridgeResult::Failure("java.lang.NullPointerException: Attempt to invoke method " +
                                     std::string(method) + " on a null object reference");
    }
    const DesktopNative* native = target.NativeAs<DesktopNative>();
    if (native == nullptr) {
        return BridgeResult::Failure("The object of class " + target.ClassName() +
                                     " does not belong to the desktop bridge");
    }
    const std::size_t count = arguments.size();
    // A method or argument list that a case does not accept leaves the switch and reaches the one
    // failure at the end.
    switch (native->kind) {
        case Kind::Activity:
            if (method == "getApplicationContext" && count == 0) {
                return context_;
            }
            if (method == "getPackageManager" && count == 0) {
                return Make(kPackageManagerClass, Kind::PackageManager);
            }
            break;
        case Kind::NativeHelper:
            // The argument must be of the Context kind, as getApplicationContext returns it; the
            // activity itself is another kind and is refused.
            if (method == "GetCountryCode" && count == 1 &&
                ObjectArgument(arguments, 0, Kind::Context) != nullptr) {
                return country_;
            }
            break;
        case Kind::PackageManager:
            if (method == "getLaunchIntentForPackage" && count == 1 &&
                TextArgument(arguments, 0) != nullptr) {
                const std::string& id = *TextArgument(arguments, 0);
                if (id.empty()) {
                    return BridgeResult::Failure(
                        "java.lang.IllegalArgumentException: the package name is empty");
                }
                const auto& installed = settings_.installedPackages;
                // The whole id must match: with "a.b" installed, "a.b" gives an intent and "a.b.c"
                // the empty result, which is not a failure.
                if (std::find(installed.begin(), installed.end(), id) == installed.end()) {
                    return BridgeResult();
                }
                return Make(kIntentClass, Kind::Intent, id);
            }
            break;
        case Kind::Toast:
            if (method == "setText" && count == 1) {
                if (const DesktopNative* text = ObjectArgument(arguments, 0, Kind::String)) {
                    // Looked up again because `native` is const here. The text is copied, so the
                    // toast does not depend on the string object afterwards.
                    Native(target, Kind::Toast)->text = text->text;
                    return BridgeResult();
                }
            }
            if (method == "show" && count == 0) {
                return ShowToast(target);
            }
            break;
        default:
            break;
    }
    return NoSuchMethod(target.ClassName(), method, count);
}

BridgeResult DesktopObjectBridge::CallStatic(std::string_view className, std::string_view method,
                                             const Arguments& arguments) {
    if (className == kToastClass && method == "makeText") {
        return MakeToast(arguments);
    }
    // Unknown classes end here too: unlike NewObject, this does not tell a missing class from a
    // missing method.
    return NoSuchMethod(className, method, arguments.size());
}

BridgeResult DesktopObjectBridge::GetStatic(std::string_view className, std::string_view field) {
    if (className == kPlayerClass && field == kCurrentActivityField) {
        return activity_;
    }
    if (className == kToastClass && field == "LENGTH_SHORT") {
        return kToastLengthShort;
    }
    return BridgeResult::Failure("java.lang.NoSuchFieldError: no static field " + std::string(field) +
                                 " in class " + std::string(className));
}

BridgeResult DesktopObjectBridge::RunOnUiThread(const BridgeObject& activity, UiStep step) {
    // Checked before posting, so a refused step never runs.
    if (Native(activity, DesktopNative::Kind::Activity) == nullptr) {
        return BridgeResult::Failure("runOnUiThread needs the activity of the desktop bridge");
    }
    // Success means only that the step is queued; what the step itself does is not reported
    // through this result.
    uiThread_.Post(std::move(step));
    return BridgeResult();
}

BridgeResult DesktopObjectBridge::MakeToast(const Arguments& arguments) {
    using Kind = DesktopNative::Kind;
    // The order is context, string object, length. The text has to be a string object, not a plain
    // string.
    const DesktopNative* text = ObjectArgument(arguments, 1, Kind::String);
    const bool lengthGiven = arguments.size() == 3 && std::holds_alternative<std::int32_t>(arguments[2]);
    if (ObjectArgument(arguments, 0, Kind::Context) == nullptr || text == nullptr || !lengthGiven) {
        return NoSuchMethod(kToastClass, "makeText", arguments.size());
    }
    // Counted only after the arguments have passed, so a refused call uses up no number and the
    // first toast is 1. The counter is atomic because either thread may make toasts.
    return Make(kToastClass, Kind::Toast, text->text, ++toastsMade_);
}

BridgeResult DesktopObjectBridge::ShowToast(const BridgeObject& toast) {
    // Not null: CallMethod comes here only for an object of the Toast kind.
    const DesktopNative* native = Native(toast, DesktopNative::Kind::Toast);
    // The task holds copies and a share of the list instead of `this`, because the queue outlives
    // the bridge and may run it later. A setText after show therefore leaves the toast already
    // shown unchanged.
    mainThread_->Post([shown = shown_, number = native->number, text = native->text] {
        Engine::Log::Info("Toast: " + text, "desktop toast");
        shown->push_back({number, text});
    });
    return BridgeResult();
}

}  // namespace Desktop

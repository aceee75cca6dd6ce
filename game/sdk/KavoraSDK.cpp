/*
 * Reaches Android through the object bridge: the activity, the application context, a native
 * helper object and toasts. Objects are fetched on first need and kept in a per-world cache, each
 * getter building on the earlier ones, so the context needs the activity and the country code
 * needs both the helper and the context. Bridge failures travel as BridgeError; ShowToast catches
 * them, while the getters pass them on to the caller. Toast work is split: the calling thread
 * gathers the objects, the UI thread shows the toast, and log lines return through the main
 * thread's queue.
 */
#include "game/sdk/KavoraSDK.h"

#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/tasks/MainThreadQueue.h"
#include "engine/platform/BridgeError.h"
#include "engine/platform/Platform.h"

namespace Kavora {
namespace {

using Engine::BridgeError;
using Engine::BridgeObject;
using Engine::BridgeResult;
using Engine::ObjectBridge;

constexpr std::string_view kLogContext = "KavoraSDK";
constexpr std::string_view kStringClass = "java.lang.String";
constexpr std::string_view kToastClass = "android.widget.Toast";

// The toast object, once made. Only toast steps touch it, and the UI thread runs them one at a
// time; the steps share it with the world's cache, so a step still running when the world goes
// keeps it alive.
struct ToastSlot {
    BridgeObject toast;
};

// The bridge's objects this SDK keeps, one set per world (a plain per-world single instance).
struct BridgeCache {
    BridgeObject appContext;
    BridgeObject cachedActivity;
    BridgeObject sdkInstance;
    std::string toastMessage;
    std::shared_ptr<ToastSlot> toast = std::make_shared<ToastSlot>();
};

Engine::World& RunningWorld() {
    Engine::World* world = Engine::World::Current();
    if (world == nullptr) {
        throw BridgeError("no world is running, so there is no platform to ask");
    }
    return *world;
}

BridgeCache& Cache() {
    return RunningWorld().PlainSingleton<BridgeCache>();
}

ObjectBridge& Bridge() {
    return Engine::Platform::Of(RunningWorld()).Bridge();
}

// The object the call answered; an error, or an answer that is not an object, is thrown.
BridgeObject ObjectOf(const BridgeResult& result, std::string_view what) {
    // Comes first so that a failed call is reported with the bridge's own error; the message below
    // is left for calls that succeeded with something other than an object.
    result.ValueOrThrow();
    if (const BridgeObject* object = result.Object()) {
        return *object;
    }
    throw BridgeError(std::string(what) + " gave no object");
}

// The toast step, on the UI thread. The log is the main thread's: its lines go through the queue.
void RunToastStep(ObjectBridge& bridge, Engine::MainThreadQueue& mainThread, ToastSlot& slot,
                  const BridgeObject& context, const std::string& message) {
    mainThread.Post([] { Engine::Log::Info("Running on UI thread"); });
    try {
        const BridgeObject text = ObjectOf(bridge.NewObject(kStringClass, {message}), "new java.lang.String");
        // The first message makes the toast, and later ones only replace its text. Showing "a" and
        // then "b" thus calls makeText once and setText once. If makeText fails, the slot stays
        // empty and the next message tries again.
        if (!slot.toast.IsNone()) {
            bridge.CallMethod(slot.toast, "setText", {text}).ValueOrThrow();
        } else {
            const BridgeResult length = bridge.GetStatic(kToastClass, "LENGTH_SHORT");
            slot.toast =
                ObjectOf(bridge.CallStatic(kToastClass, "makeText", {context, text, length.ValueOrThrow()}),
                         "Toast.makeText");
        }
        bridge.CallMethod(slot.toast, "show", {}).ValueOrThrow();
    } catch (const BridgeError& error) {
        // The reason is copied into the lambda because the exception is gone by the time the queue
        // runs it.
        mainThread.Post([reason = std::string(error.what())] {
            Engine::Log::Error("The toast was not shown: " + reason, kLogContext);
        });
    }
}

}  // namespace

BridgeObject KavoraSDK::GetCurrentActivity() {
    BridgeCache& cache = Cache();
    // The cache is filled only after ObjectOf has succeeded. A failure throws and leaves it empty,
    // so the next call asks the bridge again; the two getters below work the same way.
    if (cache.cachedActivity.IsNone()) {
        cache.cachedActivity =
            ObjectOf(Bridge().GetStatic(ObjectBridge::kPlayerClass, ObjectBridge::kCurrentActivityField),
                     "currentActivity");
    }
    return cache.cachedActivity;
}

BridgeObject KavoraSDK::GetApplicationContext() {
    BridgeCache& cache = Cache();
    if (cache.appContext.IsNone()) {
        cache.appContext = ObjectOf(Bridge().CallMethod(GetCurrentActivity(), "getApplicationContext", {}),
                                    "getApplicationContext");
    }
    return cache.appContext;
}

BridgeObject KavoraSDK::GetNative() {
    BridgeCache& cache = Cache();
    if (cache.sdkInstance.IsNone()) {
        cache.sdkInstance = ObjectOf(Bridge().NewObject(kNativeHelperClass, {}), kNativeHelperClass);
    }
    return cache.sdkInstance;
}

std::string KavoraSDK::GetCountryCode() {
    const BridgeObject helper = GetNative();
    const BridgeResult answer = Bridge().CallMethod(helper, "GetCountryCode", {GetApplicationContext()});
    answer.ValueOrThrow();
    if (const std::string* code = answer.Text()) {
        return *code;
    }
    // A none answer counts as an unknown country and gives "", whereas an answer of another type
    // is an error.
    if (answer.IsNone()) {
        return "";
    }
    throw BridgeError("GetCountryCode gave no string");
}

bool KavoraSDK::IsAppInstalled(const std::string& bundleID) {
    const BridgeObject packageManager =
        ObjectOf(Bridge().CallMethod(GetCurrentActivity(), "getPackageManager", {}), "getPackageManager");
    const BridgeResult intent = Bridge().CallMethod(packageManager, "getLaunchIntentForPackage", {bundleID});
    if (intent.Failed()) {
        Engine::Log::Info("exception" + intent.ErrorMessage());
        return false;
    }
    // Android gives no launch intent for a package that is absent or has nothing to launch, so
    // both cases return false. A failure to get the package manager is thrown instead.
    return intent.Object() != nullptr;
}

bool KavoraSDK::IsInternetConnected() {
    Engine::World* world = Engine::World::Current();
    // Unlike the bridge getters, this does not throw without a world: it reports the device as
    // offline.
    if (world == nullptr) {
        return false;
    }
    return Engine::Platform::Of(*world).Facts().Reachability() != Engine::NetworkReachability::NotReachable;
}

void KavoraSDK::ShowToast(const std::string& message) {
    try {
        Engine::World& world = RunningWorld();
        BridgeCache& cache = Cache();
        cache.toastMessage = message;
        const BridgeObject activity = GetCurrentActivity();
        // Asked here, so the UI thread never writes the cache.
        const BridgeObject context = GetApplicationContext();
        ObjectBridge& bridge = Bridge();
        Engine::MainThreadQueue& mainThread = world.MainThread();
        // The slot, context and text are captured by value, so a later ShowToast that changes the
        // cached message does not alter a step already queued. The check at the end covers the
        // hand-over to the UI thread; errors inside the step are handled by RunToastStep.
        bridge
            .RunOnUiThread(activity,
                           [&bridge, &mainThread, slot = cache.toast, context, text = cache.toastMessage] {
                               RunToastStep(bridge, mainThread, *slot, context, text);
                           })
            .ValueOrThrow();
    } catch (const BridgeError& error) {
        Engine::Log::Error(std::string("The toast cannot be shown: ") + error.what(), kLogContext);
    }
}

}  // namespace Kavora

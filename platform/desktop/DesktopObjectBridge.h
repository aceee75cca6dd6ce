#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/CoreFwd.h"
#include "engine/platform/ObjectBridge.h"
#include "platform/desktop/DesktopUiThread.h"
#include "platform/desktop/PlatformSettings.h"

namespace Desktop {

// The object bridge of a desktop machine standing in for a phone. It knows the few platform
// classes the publisher's service layer reaches, and answers them from the settings:
// - the engine player's "currentActivity"; the activity's "getApplicationContext",
//   "getPackageManager" and "runOnUiThread" (on a worker thread, see DesktopUiThread);
// - the publisher's native helper "co.kavora.kavorasdk.AndroidSDK": "GetCountryCode"(context)
//   answers the desktop country;
// - the package manager's "getLaunchIntentForPackage"(id): an intent for an installed package,
//   none for another, an error for an empty id;
// - "java.lang.String"(text), and "android.widget.Toast": "makeText", "LENGTH_SHORT", "setText",
//   "show". A toast shown is written to the log at information level and recorded.
// Anything else fails as on the platform (no such class, method or field).
class DesktopObjectBridge final : public Engine::ObjectBridge {
public:
    struct ShownToast {
        int toast = 0;  // which toast object showed it (numbered from 1)
        std::string text;
    };

    // The queue receives the toasts' log lines; it outlives the bridge.
    DesktopObjectBridge(Engine::MainThreadQueue& mainThread, PlatformSettings settings, std::string country);
    // Waits for the UI-thread steps still running.
    ~DesktopObjectBridge() override;

    Engine::BridgeResult NewObject(std::string_view className, const Arguments& arguments) override;
    Engine::BridgeResult CallMethod(const Engine::BridgeObject& target, std::string_view method,
                                    const Arguments& arguments) override;
    Engine::BridgeResult CallStatic(std::string_view className, std::string_view method,
                                    const Arguments& arguments) override;
    Engine::BridgeResult GetStatic(std::string_view className, std::string_view field) override;
    Engine::BridgeResult RunOnUiThread(const Engine::BridgeObject& activity, UiStep step) override;

    // Main thread: the toasts shown so far, as the main thread has received them (the UI thread
    // hands each over through the main-thread queue, drained once per frame).
    const std::vector<ShownToast>& ShownToasts() const { return *shown_; }
    // Main thread: returns once the UI-thread steps posted so far have run.
    void WaitForUiThread() { uiThread_.WaitUntilIdle(); }

private:
    using BridgeObject = Engine::BridgeObject;
    using BridgeResult = Engine::BridgeResult;

    BridgeResult ShowToast(const BridgeObject& toast);
    BridgeResult MakeToast(const Arguments& arguments);

    Engine::MainThreadQueue* mainThread_;
    // Read by both threads, never changed after construction.
    const PlatformSettings settings_;
    const std::string country_;
    const BridgeObject activity_;
    const BridgeObject context_;
    std::atomic<int> toastsMade_{0};
    // Main thread only (the UI thread posts to it).
    std::shared_ptr<std::vector<ShownToast>> shown_;
    // Last, so that it waits for running steps before the rest goes.
    DesktopUiThread uiThread_;
};

}  // namespace Desktop

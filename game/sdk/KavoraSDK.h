#pragma once

#include <string>
#include <string_view>

#include "engine/platform/BridgeObject.h"

namespace Kavora {

// The publisher services' thin bridge to the phone's platform, reached through the engine's
// object bridge: the country code from the publisher's native helper, whether another
// application is installed, whether the device is online, and a short toast message.
//
// The activity, the application context and the native helper are asked for once and then
// reused; they belong to the running world, so each world (each test) starts afresh. Main thread
// only, except the toast step, which runs on the platform's UI thread. Errors of the bridge that
// reach a caller are thrown as Engine::BridgeError with the platform's message.
class KavoraSDK {
public:
    static constexpr std::string_view kNativeHelperClass = "co.kavora.kavorasdk.AndroidSDK";
    static constexpr std::string_view kVersion = "0.1.4";

    KavoraSDK() = delete;

    // The engine player's current activity (its static field), cached.
    static Engine::BridgeObject GetCurrentActivity();
    // The activity's application context, cached.
    static Engine::BridgeObject GetApplicationContext();
    // An instance of the publisher's native helper, made with no arguments, cached.
    static Engine::BridgeObject GetNative();

    // The native helper's "GetCountryCode" for the application context, as it answers it (none
    // gives ""). The callers upper-case it.
    static std::string GetCountryCode();
    // Whether the package manager has a launch intent for the package: an installed package
    // without a launcher entry counts as not installed. An error of that lookup is written to the
    // platform log ("exception" and its message) and answers false; an error in getting the
    // package manager reaches the caller.
    static bool IsAppInstalled(const std::string& bundleID);
    // True unless the platform reports the network as not reachable.
    static bool IsInternetConnected();
    static bool IsOtherAudioSourcesPlaying() { return false; }
    // Has the activity run the toast step on the UI thread with this message. The step takes its
    // own copy of the message, so a later ShowToast never changes the text a running step reads.
    // One toast object is made and then reused, so a new message replaces the one on screen. A
    // bridge error here is logged, never thrown: a toast is not worth stopping for.
    static void ShowToast(const std::string& message);
    // The publisher SDK's version (also sent with every tracked event).
    static std::string GetVersion() { return std::string(kVersion); }
    static void ShowReview() {}
};

}  // namespace Kavora

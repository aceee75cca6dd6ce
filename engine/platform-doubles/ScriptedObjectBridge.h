#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/platform/ObjectBridge.h"

namespace Engine {

// An object bridge a test drives by hand: it answers from a script, records every call and holds
// the UI-thread steps until the test runs them (on its own thread, so a test has no threads).
// Part of the scripted back end of test worlds (ScriptedBackEnd).
//
// Unscripted calls: a new object is made for NewObject; methods, static methods and static
// fields fail with "<class>.<member> is not scripted". A method called on none fails as on the
// platform, before any script is asked.
class ScriptedObjectBridge final : public ObjectBridge {
public:
    enum class CallKind { NewObject, Method, StaticMethod, StaticField, UiStep };

    struct Call {
        CallKind kind = CallKind::Method;
        std::string className;  // the target's class for Method and UiStep
        std::string member;     // the method or field ("" for NewObject and UiStep)
        BridgeObject target;    // Method and UiStep
        Arguments arguments;
    };
    using Responder = std::function<BridgeResult(const Call& call)>;

    // A fresh object of the class, the same only as its own copies.
    static BridgeObject MakeObject(std::string className);

    // Every later call of that kind to that class and member answers the result or asks the
    // responder (which may look at the arguments). Use "" as the member of NewObject.
    void Answer(CallKind kind, std::string className, std::string member, BridgeResult result);
    void Respond(CallKind kind, std::string className, std::string member, Responder responder);

    const std::vector<Call>& Calls() const { return calls_; }
    int CountOf(CallKind kind, std::string_view className, std::string_view member) const;
    // The latest such call, or nullptr.
    const Call* LastOf(CallKind kind, std::string_view className, std::string_view member) const;
    void ClearCalls() { calls_.clear(); }

    std::size_t PendingUiSteps() const { return uiSteps_.size(); }
    // Runs the steps handed over so far, in order; steps they hand over wait for the next call.
    std::size_t RunUiSteps();

    BridgeResult NewObject(std::string_view className, const Arguments& arguments) override;
    BridgeResult CallMethod(const BridgeObject& target, std::string_view method,
                            const Arguments& arguments) override;
    BridgeResult CallStatic(std::string_view className, std::string_view method,
                            const Arguments& arguments) override;
    BridgeResult GetStatic(std::string_view className, std::string_view field) override;
    BridgeResult RunOnUiThread(const BridgeObject& activity, UiStep step) override;

private:
    using Key = std::tuple<CallKind, std::string, std::string>;

    // Records the call, then answers it from the script, or with `unscripted`.
    BridgeResult Answered(Call call, const std::function<BridgeResult(const Call&)>& unscripted);

    std::map<Key, Responder> script_;
    std::vector<Call> calls_;
    std::vector<UiStep> uiSteps_;
};

}  // namespace Engine

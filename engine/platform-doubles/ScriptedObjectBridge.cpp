/*
 * Answers object-bridge calls from a table that tests fill, keyed by call kind, class and member,
 * and keeps a log of the calls. Answer and Respond write the table; bridge calls go through
 * Answered, which logs first, then looks up the key and falls back to the default its caller
 * passed. Calls on a none target skip the table and are logged with an empty class name. UI steps
 * are also queued, until RunUiSteps runs them on its caller's thread.
 */
#include "engine/platform-doubles/ScriptedObjectBridge.h"

#include <memory>
#include <utility>

namespace Engine {
namespace {

// A scripted object holds nothing: its identity is enough.
class ScriptedNative final : public BridgeObject::Native {};

BridgeResult NotScripted(const ScriptedObjectBridge::Call& call) {
    return BridgeResult::Failure(call.className + "." + call.member + " is not scripted");
}

BridgeResult NullTarget(std::string_view member) {
    return BridgeResult::Failure("Attempt to invoke method " + std::string(member) + " on a null object");
}

}  // namespace

BridgeObject ScriptedObjectBridge::MakeObject(std::string className) {
    return BridgeObject(std::move(className), std::make_shared<ScriptedNative>());
}

void ScriptedObjectBridge::Answer(CallKind kind, std::string className, std::string member,
                                  BridgeResult result) {
    // Stored as a responder that returns a copy each time, so one scripted result serves any
    // number of calls.
    Respond(kind, std::move(className), std::move(member),
            [result = std::move(result)](const Call&) { return result; });
}

void ScriptedObjectBridge::Respond(CallKind kind, std::string className, std::string member,
                                   Responder responder) {
    // Assignment replaces an earlier entry, so the last Answer or Respond for a key wins.
    script_[Key(kind, std::move(className), std::move(member))] = std::move(responder);
}

int ScriptedObjectBridge::CountOf(CallKind kind, std::string_view className, std::string_view member) const {
    int count = 0;
    for (const Call& call : calls_) {
        count += call.kind == kind && call.className == className && call.member == member ? 1 : 0;
    }
    return count;
}

const ScriptedObjectBridge::Call* ScriptedObjectBridge::LastOf(CallKind kind, std::string_view className,
                                                               std::string_view member) const {
    for (auto call = calls_.rbegin(); call != calls_.rend(); ++call) {
        if (call->kind == kind && call->className == className && call->member == member) {
            // Points into the log: the next recorded call or ClearCalls can invalidate it.
            return &*call;
        }
    }
    return nullptr;
}

std::size_t ScriptedObjectBridge::RunUiSteps() {
    std::vector<UiStep> steps;
    // Emptying the queue first keeps the loop off a vector that a running step may append to: with
    // two steps queued, the first handing over a third, this returns 2 and leaves 1 pending.
    steps.swap(uiSteps_);
    for (const UiStep& step : steps) {
        if (step) {
            step();
        }
    }
    return steps.size();
}

BridgeResult ScriptedObjectBridge::Answered(Call call,
                                            const std::function<BridgeResult(const Call&)>& unscripted) {
    // Logged before the lookup, so calls that fail as unscripted are counted too. The responder
    // gets the local copy, which stays valid even if further bridge calls grow the log.
    calls_.push_back(call);
    const auto entry = script_.find(Key(call.kind, call.className, call.member));
    if (entry == script_.end()) {
        return unscripted(call);
    }
    // A copy: the responder may script the bridge anew while it runs.
    const Responder responder = entry->second;
    return responder(call);
}

BridgeResult ScriptedObjectBridge::NewObject(std::string_view className, const Arguments& arguments) {
    return Answered({CallKind::NewObject, std::string(className), "", {}, arguments},
                    [](const Call& call) { return BridgeResult(MakeObject(call.className)); });
}

BridgeResult ScriptedObjectBridge::CallMethod(const BridgeObject& target, std::string_view method,
                                              const Arguments& arguments) {
    if (target.IsNone()) {
        // A none target gives no class to log, so a test finds this call by passing "" as the
        // class name to CountOf or LastOf.
        calls_.push_back({CallKind::Method, "", std::string(method), target, arguments});
        return NullTarget(method);
    }
    return Answered({CallKind::Method, target.ClassName(), std::string(method), target, arguments},
                    NotScripted);
}

BridgeResult ScriptedObjectBridge::CallStatic(std::string_view className, std::string_view method,
                                              const Arguments& arguments) {
    return Answered({CallKind::StaticMethod, std::string(className), std::string(method), {}, arguments},
                    NotScripted);
}

BridgeResult ScriptedObjectBridge::GetStatic(std::string_view className, std::string_view field) {
    return Answered({CallKind::StaticField, std::string(className), std::string(field), {}, {}}, NotScripted);
}

BridgeResult ScriptedObjectBridge::RunOnUiThread(const BridgeObject& activity, UiStep step) {
    if (activity.IsNone()) {
        calls_.push_back({CallKind::UiStep, "", "", activity, {}});
        return NullTarget("runOnUiThread");
    }
    BridgeResult result = Answered({CallKind::UiStep, activity.ClassName(), "", activity, {}},
                                   [](const Call&) { return BridgeResult(); });
    // A scripted failure keeps the step out of the queue, so it never runs; the call itself stays
    // logged.
    if (!result.Failed()) {
        uiSteps_.push_back(std::move(step));
    }
    return result;
}

}  // namespace Engine

#pragma once

#include <memory>
#include <string>

#include "engine/core/CoreFwd.h"
#include "engine/scene/SceneFwd.h"

namespace Engine {

// The ".controller.json" file of an animator controller, the form designers write by hand:
//   {"parameters": [{"name": "Open", "type": "Trigger"}, {"name": "Speed", "type": "Float", "default": 1}],
//    "states": [{"name": "Shut", "clip": "animations/Shut.anim.json"}, {"name": "Open", "clip": ..., "speed":
//    2}], "defaultState": "Shut", "transitions": [{"from": "Shut", "to": "Open", "conditions": [{"parameter":
//    "Open", "mode": "TriggerSet"}]},
//                    {"from": "Open", "to": "Shut", "exitTime": 1},
//                    {"from": "any", "to": "Shut", "conditions": [...], "toSelf": false}]}
// Clips are content paths, loaded through the store (shared with every other user of them).
class AnimatorControllerFile {
public:
    static constexpr const char* kSuffix = ".controller.json";
    // What "from" says for a transition from any state.
    static constexpr const char* kAnyState = "any";

    // The asset loader: the controller with everything that could be read, each problem in the
    // request naming its place ("transitions[1].conditions[0].value"), then the controller's own
    // problems (AnimatorController::Problems); nullptr and the reason in `error` when the file is
    // not a controller at all.
    static std::shared_ptr<Asset> Load(AssetRequest& request, std::string& error);
};

}  // namespace Engine

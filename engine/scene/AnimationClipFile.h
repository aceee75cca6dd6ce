#pragma once

#include <memory>
#include <string>

#include "engine/core/CoreFwd.h"
#include "engine/scene/SceneFwd.h"

namespace Engine {

// The ".anim.json" file of an animation clip, the form designers write by hand:
//   {"length": 0.5, "loop": false,
//    "tracks": [{"target": "Lid", "property": "Rotation", "keys": [[0, 0], [0.5, 90]]}],
//    "events": [{"time": 0.25, "method": "Pop", "argument": 3}]}
// A key's value takes the form of its property: a number (Rotation, Opacity), [x, y, z] (Position,
// Scale; z may be left out), [r, g, b, a] (Color; a may be left out) or true/false (Active).
class AnimationClipFile {
public:
    static constexpr const char* kSuffix = ".anim.json";

    // The asset loader: the clip with everything that could be read, each problem in the
    // request naming its place ("tracks[2].keys[0][1]"); nullptr and the reason in `error` when
    // the file is not a clip at all.
    static std::shared_ptr<Asset> Load(AssetRequest& request, std::string& error);
};

}  // namespace Engine

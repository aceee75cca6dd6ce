#pragma once

#include "engine/core/CoreFwd.h"
#include "engine/platform/Platform.h"

namespace Engine {

// Every part of a world's platform as a double that tests drive by hand: the scripted device
// facts, object bridge and SDKs, and the recording URL opener. The test world installs it unless
// the suite picks another back end.
class ScriptedBackEnd {
public:
    static Platform::BackEnd Make(World& world);
};

}  // namespace Engine

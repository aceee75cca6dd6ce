#pragma once

#include "engine/ui/BaseEventData.h"

namespace Engine {

// A submit action (keyboard, controller or back end) sent to the selected control.
struct SubmitEventData : BaseEventData {};

}  // namespace Engine

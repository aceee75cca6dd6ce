/*
 * Turns a dependency status into fixed text for logs. The switch has no default, so a value
 * outside the enum, such as a cast integer, gives "Unknown".
 */
#include "engine/platform/PushClient.h"

namespace Engine {

std::string_view PushClient::NameOf(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::Missing:
            return "Missing";
        case DependencyStatus::Disabled:
            return "Disabled";
        case DependencyStatus::UpdateRequired:
            return "UpdateRequired";
        case DependencyStatus::Failed:
            return "Failed";
    }
    return "Unknown";
}

}  // namespace Engine

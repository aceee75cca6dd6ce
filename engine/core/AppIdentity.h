#pragma once

#include <string>

namespace Engine {

// Who the application is: its package identifier, name, version and build number.
struct AppIdentity {
    std::string packageId;
    std::string productName;
    std::string version;
    int buildNumber = 0;

    // The identity this build was made with (set by the build system).
    static AppIdentity FromBuild();
};

}  // namespace Engine

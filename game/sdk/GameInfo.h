#pragma once

#include <string>

#include "engine/core/Asset.h"
#include "engine/core/CoreFwd.h"

namespace Kavora {

// The build settings every backend call reads, an asset record of the content
// (content/settings/GameInfo.json). The base URL is kept Base64-encoded; endpoint paths are
// appended to the decoded text directly, so it ends with the separator the paths need. The token
// is a secret of the build: it goes into the "Kavora-Token" header and nowhere else (never into a
// log line or on screen).
class GameInfo : public Engine::Asset {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    std::string apiURL;              // the backend base URL, Base64-encoded
    std::string remoteConfigAPI;     // path of the configuration request
    std::string trackingConnectAPI;  // path; unused
    std::string trackingEventAPI;    // path of the event batches
    std::string playerAuthAPI;       // path of the device authentication
    std::string kavoraToken;         // the "Kavora-Token" header of every backend request
    std::string ggpPublicKey;        // unused
    std::string iOSAppID;            // unused
    std::string SocialAppID;         // unused
    std::string buildNumber;         // decimal text of an int32
    std::string buildVersion;        // the version text of the build
    // The backend's proxy endpoint up to and including "?link=" (scheme, host, "/game/proxy"):
    // a configuration file that cannot be downloaded directly is fetched again through it, its
    // URL appended as it is.
    std::string proxyURL;
};

}  // namespace Kavora

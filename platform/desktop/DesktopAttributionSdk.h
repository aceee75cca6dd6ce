#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/AttributionSdk.h"

namespace Desktop {

// The install-attribution SDK of a desktop machine: there is no attribution service, so each call
// is written to the log at information level, the API key masked (AttributionApiKey::Masked). A
// key that is not 32 upper-case letters and digits is logged as an error when its instance is
// made; the instance still answers.
class DesktopAttributionSdk final : public Engine::AttributionSdk {
public:
    DesktopAttributionSdk();
    ~DesktopAttributionSdk() override;

    Instance& SharedInstance(std::string_view apiKey) override;

private:
    class LoggingInstance;

    std::map<std::string, std::unique_ptr<LoggingInstance>, std::less<>> instances_;
};

}  // namespace Desktop

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/UrlOpener.h"

namespace Engine {

// Opens nothing: records every URL and logs it at information level. What tests and headless runs
// install, so that no run without a window starts a browser; part of the scripted back end of
// test worlds (ScriptedBackEnd).
class RecordingUrlOpener final : public UrlOpener {
public:
    void Open(std::string_view url) override;

    // Every URL asked for, in order, as given.
    const std::vector<std::string>& Opened() const { return opened_; }
    void Clear() { opened_.clear(); }

private:
    std::vector<std::string> opened_;
};

}  // namespace Engine

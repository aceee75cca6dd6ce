#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace Desktop {

// The small JSON files in the data folder that set up the desktop stand-ins (platform.json,
// ads.json). A missing file is the defaults; one that is too large, cannot be read or is not valid
// is logged and the defaults apply; members the reader does not know are logged and ignored.
class SettingsFile {
public:
    static constexpr std::uintmax_t kMaxFileBytes = 1024 * 1024;
    // Settings files hold a few levels of objects; anything much deeper is not one.
    static constexpr int kMaxDepth = 8;

    // The JSON of the text, or none with `error` saying why (not JSON, nested too deep).
    static std::optional<nlohmann::json> Parse(std::string_view text, std::string& error);

    // Reads the file with `parse` (`std::optional<T>(text, error, unknown members)`); `what` names
    // the settings in the log ("Ad settings").
    template <class T, class ParseSettings>
    static T Load(const std::filesystem::path& file, std::string_view what, ParseSettings parse) {
        const std::optional<std::string> text = ReadText(file, what);
        if (!text) {
            return T{};
        }
        std::string reason;
        std::vector<std::string> unknown;
        std::optional<T> settings = parse(*text, reason, &unknown);
        if (!settings) {
            Engine::Log::Error(std::string(what) + " not used, the defaults apply: " + reason, file.string());
            return T{};
        }
        for (const std::string& name : unknown) {
            Engine::Log::Info(std::string(what) + ": the member \"" + name + "\" is not known and is ignored",
                              file.string());
        }
        return *settings;
    }

private:
    // The file's text; none when it does not exist or cannot be read (logged).
    static std::optional<std::string> ReadText(const std::filesystem::path& file, std::string_view what);
};

}  // namespace Desktop

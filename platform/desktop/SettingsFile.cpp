/*
 * Supplies the two steps behind Load, reading a file's text under a size limit and parsing JSON
 * under a depth limit; ReadText logs its own failures, while Parse hands its reason back to the
 * caller.
 */
#include "platform/desktop/SettingsFile.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace Desktop {
namespace {

// Not derived from the JSON library's exceptions, so the depth limit gets its own catch and its
// own reason.
struct TooDeep {};

}  // namespace

std::optional<nlohmann::json> SettingsFile::Parse(std::string_view text, std::string& error) {
    using Json = nlohmann::json;
    try {
        return Json::parse(text.begin(), text.end(), [](int depth, Json::parse_event_t, Json&) {
            if (depth > kMaxDepth) {
                // Throwing ends the parse at once; returning false would only discard the value
                // and go on.
                throw TooDeep{};
            }
            return true;
        });
    } catch (const TooDeep&) {
        error = "it nests deeper than " + std::to_string(kMaxDepth) + " levels";
    } catch (const Json::exception& parseError) {
        error = std::string("it does not parse: ") + parseError.what();
    }
    return std::nullopt;
}

std::optional<std::string> SettingsFile::ReadText(const std::filesystem::path& file, std::string_view what) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        return std::nullopt;
    }
    const std::string notRead = std::string(what) + " not read, the defaults apply: ";
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size > kMaxFileBytes) {
        Engine::Log::Error(notRead + (error ? error.message() : "the file is larger than 1 MiB"),
                           file.string());
        return std::nullopt;
    }
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    // Tests `stream`, not `text`: inserting an empty file sets the failure flag of `text`, yet
    // such a file was read and passes on as "".
    if (!stream) {
        Engine::Log::Error(notRead + "the file cannot be opened", file.string());
        return std::nullopt;
    }
    return text.str();
}

}  // namespace Desktop

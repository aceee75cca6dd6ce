#include "engine/core/DataFolders.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/Log.h"

namespace Engine {
namespace {

// Unset, empty and relative values all give an empty path, which makes DefaultPersistent try its
// next candidate.
std::filesystem::path EnvironmentFolder(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return {};
    }
    std::filesystem::path folder(value);
    // Relative values are invalid for the XDG variables and meaningless for HOME.
    return folder.is_absolute() ? folder : std::filesystem::path();
}

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

}  // namespace

DataFolders::DataFolders(std::filesystem::path persistent, std::filesystem::path builtIn)
    : persistent_(std::move(persistent)), builtIn_(std::move(builtIn)) {}

std::filesystem::path DataFolders::DefaultPersistent(std::string_view productFolder) {
    // Must be relative: joining an absolute path with "/" discards the base folder.
    const std::filesystem::path folder(productFolder);
    if (auto xdg = EnvironmentFolder("XDG_DATA_HOME"); !xdg.empty()) {
        return xdg / folder;
    }
    if (auto home = EnvironmentFolder("HOME"); !home.empty()) {
        return home / ".local" / "share" / folder;
    }
    std::error_code error;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    // Without even a temporary folder, the working folder is what is left.
    return error ? folder : temporary / folder;
}

std::string DataFolders::FileUrl(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error) {
        absolute = path;
    }
    std::string text = absolute.lexically_normal().generic_string();
    // Stops at one character so that the root stays "/".
    while (text.size() > 1 && text.back() == '/') {
        text.pop_back();
    }
    if (text.empty() || text.front() != '/') {
        text.insert(text.begin(), '/');
    }
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    url.reserve(url.size() + text.size());
    for (const char c : text) {
        // The unsigned byte keeps the kHex indexes within 0 to 15 where char is signed: 0xC3 gives
        // "%C3".
        const auto byte = static_cast<unsigned char>(c);
        if (IsUnreserved(byte) || byte == '/') {
            url += c;
        } else {
            url += '%';
            url += kHex[byte >> 4];
            url += kHex[byte & 0xF];
        }
    }
    return url;
}

bool DataFolders::EnsurePersistentExists() const {
    std::error_code error;
    std::filesystem::create_directories(persistent_, error);
    // A separate code preserves the creation error for the log. The is_directory check decides
    // because create_directories also returns false for an existing folder.
    std::error_code ignored;
    if (std::filesystem::is_directory(persistent_, ignored)) {
        return true;
    }
    Log::Error("Cannot create the persistent data folder: " +
                   (error ? error.message() : std::string("not a folder")),
               persistent_.string());
    return false;
}

}  // namespace Engine

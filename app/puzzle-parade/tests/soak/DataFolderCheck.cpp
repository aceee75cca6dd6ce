/*
 * Reads back the files a run left in its data folder and lists what is wrong with them as
 * sentences, without stopping at the first bad file. Check fills a State from "game.bin",
 * "tracking.bin" and the settings, in that order; the settings in turn lead to the comparison of
 * "save.bin" with the configuration the settings name. Owns stands apart and opens the settings
 * anew for each question.
 */
#include "app/puzzle-parade/tests/soak/DataFolderCheck.h"

#include <algorithm>
#include <exception>
#include <fstream>
#include <iterator>
#include <optional>

#include "engine/storage/Settings.h"
#include "game/meta/UnlockablesManager.h"
#include "game/sdk/GameConfigBinary.h"
#include "game/sdk/Utils.h"
#include "game/sdk/tracking/TrackingEventListBinary.h"

namespace App::Testing {

namespace fs = std::filesystem;

namespace {

// Lowest byte first: the bytes 02 01 give 2 + 1 * 256 = 258. The caller makes sure that `at +
// width` lies within the bytes and that the width is at most 8.
std::uint64_t LittleEndian(const std::vector<std::uint8_t>& bytes, std::size_t at, std::size_t width) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i) {
        value |= static_cast<std::uint64_t>(bytes[at + i]) << (8 * i);
    }
    return value;
}

// A key of the settings with the form of an id: not empty, no blank or control character.
bool IsCleanId(const std::string& id) {
    // Taken as unsigned char, since with a signed char the bytes from 0x80 up, as in UTF-8 text,
    // would be negative and count as control characters.
    return !id.empty() && std::ranges::none_of(id, [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

}  // namespace

// Wants a fresh State: `kvuid` and `storedConfig` are set only when their files are there, so an
// old value would otherwise remain.
std::vector<std::string> DataFolderCheck::Check(State& state) const {
    std::vector<std::string> problems;
    ReadCompleted(state, problems);
    ReadTracking(state, problems);
    ReadSettings(state, problems);
    return problems;
}

bool DataFolderCheck::Owns(const std::string& item) const {
    const Engine::Settings settings(data_ / "settings.sqlite");
    return settings.GetInt(MetaGame::UnlockablesManager::UnlockedKey(item)) == 1;
}

// "game.bin": the version (1), the count, then each level's digest in two 8-byte halves.
void DataFolderCheck::ReadCompleted(State& state, std::vector<std::string>& problems) const {
    state.completed.clear();
    const fs::path file = data_ / "game.bin";
    // A missing file means no level completed yet, which is no problem.
    if (!fs::exists(file)) {
        return;
    }
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    // The size test comes first, so the four header bytes are there to read. The count must then
    // explain the size exactly: 3 levels make 4 + 16 * 3 = 52 bytes, and a file cut short or with
    // bytes left over is reported.
    if (bytes.size() < 4 || LittleEndian(bytes, 0, 2) != 1 ||
        bytes.size() != 4 + 16 * LittleEndian(bytes, 2, 2)) {
        problems.push_back("\"game.bin\" does not read back: " + std::to_string(bytes.size()) + " bytes");
        return;
    }
    for (std::size_t at = 4; at < bytes.size(); at += 16) {
        state.completed.insert({LittleEndian(bytes, at, 8), LittleEndian(bytes, at + 8, 8)});
    }
}

void DataFolderCheck::ReadTracking(State& state, std::vector<std::string>& problems) const {
    state.tracking.clear();
    const fs::path file = data_ / "tracking.bin";
    if (!fs::exists(file)) {
        return;
    }
    try {
        // A load that gives no value counts as an empty list; only an exception is a problem, and
        // the list then stays empty.
        state.tracking =
            Kavora::Utils::LoadFileFullPath<std::vector<Kavora::SDK::TrackingEvent>>(file).value_or(
                std::vector<Kavora::SDK::TrackingEvent>{});
    } catch (const std::exception& error) {
        problems.push_back(std::string("\"tracking.bin\" does not read back: ") + error.what());
    }
}

void DataFolderCheck::CheckStoredConfig(const std::string& configUrl, const std::string& buildNumber,
                                        State& state, std::vector<std::string>& problems) const {
    const fs::path file = data_ / "save.bin";
    std::optional<Kavora::GameConfig> copy;
    if (fs::exists(file)) {
        try {
            copy = Kavora::Utils::LoadFileFullPath<Kavora::GameConfig>(file);
        } catch (const std::exception& error) {
            problems.push_back(std::string("\"save.bin\" does not read back: ") + error.what());
            return;
        }
        // A copy that reads back but has no levels is as bad as none, and the checks below would
        // say little about it.
        if (!copy || !copy->levelsData || copy->levelsData->empty()) {
            problems.push_back("\"save.bin\" holds no configuration with levels");
            return;
        }
        state.storedConfig = copy->cfgId.value_or("");
        // Checked only beside a copy; without "save.bin" the build number may be anything.
        if (buildNumber != expected_.buildNumber) {
            problems.push_back("\"BUILD_NUMBER\" is \"" + buildNumber +
                               "\" beside a stored copy, not the build's \"" + expected_.buildNumber + "\"");
        }
    }
    const std::string prefix = expected_.baseUrl + "files/config/";
    if (configUrl.empty()) {
        // With no URL named, either there is no copy at all or the copy must equal the built-in
        // configuration.
        if (copy && *copy != expected_.builtIn) {
            problems.push_back("\"ConfigURL\" is \"\", but \"save.bin\" holds \"" + copy->cfgId.value_or("") +
                               "\", not the built-in default");
        }
        return;
    }
    // What follows the prefix is the file's name, so the base URL followed by
    // "files/config/a.json" looks up "a.json". A URL with another prefix ends in the same "not
    // found" as an unknown name.
    const auto named = configUrl.starts_with(prefix)
                           ? expected_.configFiles.find(configUrl.substr(prefix.size()))
                           : expected_.configFiles.end();
    if (named == expected_.configFiles.end()) {
        problems.push_back("\"ConfigURL\" names no configuration the backend serves: " + configUrl);
    } else if (!copy) {
        problems.push_back("\"ConfigURL\" names " + configUrl + ", but there is no \"save.bin\"");
    } else if (*copy != named->second) {
        // Reached only when the name was found and a copy exists, so both sides of the comparison
        // may be read. The whole configurations are compared, not just their ids.
        problems.push_back("\"ConfigURL\" names " + configUrl + ", but \"save.bin\" holds \"" +
                           copy->cfgId.value_or("") + "\"");
    }
}

void DataFolderCheck::ReadSettings(State& state, std::vector<std::string>& problems) const {
    const fs::path file = data_ / "settings.sqlite";
    if (!fs::exists(file)) {
        // Unlike the other files, the settings must exist after any run that is checked.
        problems.push_back("there is no \"settings.sqlite\"");
        return;
    }
    std::string configUrl;
    std::string buildNumber;
    {
        // Opened before the folder is searched below, because it is the opening that moves a bad
        // store aside. The block closes the store again before the search.
        const Engine::Settings settings(file);
        if (!settings.IsPersistent()) {
            problems.push_back("\"settings.sqlite\" does not open");
        }
        configUrl = settings.GetString("ConfigURL");
        buildNumber = settings.GetString("BUILD_NUMBER");
        state.kvuid = settings.GetString("KVUID");
    }
    // A store that does not read back is moved aside when opened.
    for (const fs::directory_entry& entry : fs::directory_iterator(data_)) {
        if (entry.path().filename().string().starts_with("settings.sqlite.corrupt-")) {
            problems.push_back("\"settings.sqlite\" did not read back: moved aside as " +
                               entry.path().filename().string());
        }
    }
    // An empty id is accepted, as a run can end before one was stored.
    if (!state.kvuid.empty() && !IsCleanId(state.kvuid)) {
        problems.push_back("\"KVUID\" holds blanks or control characters: \"" + state.kvuid + "\"");
    }
    CheckStoredConfig(configUrl, buildNumber, state, problems);
}

}  // namespace App::Testing

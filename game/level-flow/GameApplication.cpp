/*
 * Keeps the player's place in a configured list of levels and stores on disk which ones are done.
 * LoadData fills the set of completed hashes, GenerateLevelList keeps the list and derives the
 * unplayed indices from that set, and BeginLevel sets the play position. NextLevel then records
 * the current level, saves and advances, while the getters read the index list at the play
 * position. The indices reflect the set as it was when they were computed, so LoadData has to come
 * before GenerateLevelList, or UpdateLevelList has to run again after it.
 */
#include "game/level-flow/GameApplication.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/core/tasks/Waits.h"
#include "engine/core/text/Utf8.h"
#include "engine/storage/WholeFile.h"
#include "game/ads/AdMediation.h"
#include "game/sdk/Logger.h"

namespace {

constexpr std::string_view kExceptionTag = "[Exception Catched]";

// Appends the lowest byte first, so 258 in two bytes becomes 2, then 1. Bits above the requested
// width are dropped, which is why SaveData caps its count before writing it.
void PutLittleEndian(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// Reads `bytes` little-endian bytes; false at the end of the file.
bool GetLittleEndian(std::istream& in, std::uint64_t& value, int bytes) {
    // Eight bytes is the widest value this can read. A short read returns before `value` is
    // touched.
    std::array<unsigned char, 8> buffer{};
    if (!in.read(reinterpret_cast<char*>(buffer.data()), bytes)) {
        return false;
    }
    value = 0;
    for (int i = 0; i < bytes; ++i) {
        value |= static_cast<std::uint64_t>(buffer[static_cast<std::size_t>(i)]) << (8 * i);
    }
    return true;
}

// Moves entries so that a level does not follow another of the same base name where that can be
// avoided. The order is settled from the end: each place takes the last remaining entry whose base
// name differs from the one placed after it (or, when every remaining entry shares that name, the
// last one), and the rest keep their order. That entry is always the tail of the last run of one
// base name or of the run before it, so the remaining entries are kept as a stack of runs (each a
// chain from its tail down) and every place costs constant time.
void SpacingPass(std::vector<std::int32_t>& indices, const std::vector<std::string>& baseNames) {
    struct Run {
        const std::string* base = nullptr;
        std::size_t tail = 0;    // the position of its last entry in `indices`
        std::size_t bottom = 0;  // the position of its first entry
    };
    constexpr std::size_t kNone = SIZE_MAX;
    const auto baseAt = [&](std::size_t position) -> const std::string& {
        return baseNames[static_cast<std::size_t>(indices[position])];
    };
    std::vector<std::size_t> below(indices.size(), kNone);  // the entry before, within its run
    std::vector<Run> runs;
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (!runs.empty() && *runs.back().base == baseAt(i)) {
            // The run grows by linking the new tail to the old one, so neighbouring runs in the
            // stack differ in base name.
            below[i] = runs.back().tail;
            runs.back().tail = i;
        } else {
            runs.push_back({&baseAt(i), i, i});
        }
    }
    const auto take = [&](std::size_t r) {
        Run& run = runs[r];
        const std::size_t position = run.tail;
        run.tail = below[position];
        if (run.tail == kNone) {
            // Here `r` is the top run or the one under it, so the erase shifts at most one
            // element. It also ends the use of `run`, which is why the position was copied out
            // first.
            runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(r));
            // A run emptied between two of one name: they become one, the later on top.
            if (r + 1 == runs.size() && r > 0 && *runs[r - 1].base == *runs[r].base) {
                // Without this join the top two runs could share a name, and stepping down one run
                // would no longer be sure to find a different one.
                below[runs[r].bottom] = runs[r - 1].tail;
                runs[r - 1].tail = runs[r].tail;
                runs.pop_back();
            }
        }
        return position;
    };
    std::vector<std::int32_t> placed(indices.size());
    const std::string none;
    const std::string* previous = &none;
    for (std::size_t k = indices.size(); k-- > 0;) {
        const std::size_t last = runs.size() - 1;
        // With base names a, b, b the last place takes the second b, the middle steps down to a,
        // and the first gets the remaining b, giving b, a, b.
        const std::size_t from = *runs[last].base == *previous && last > 0 ? last - 1 : last;
        const std::size_t position = take(from);
        placed[k] = indices[position];
        previous = &baseAt(position);
    }
    // `baseAt` reads `indices` throughout the loop, so the new order is built apart and moved in
    // only at the end.
    indices = std::move(placed);
}

}  // namespace

void GameApplication::RegisterType(Engine::TypeRegistry& registry) {
    // The base named here is Engine::Component, although the class derives from it through
    // SingletonPersistent.
    registry.Register<GameApplication, Engine::Component>("GameApplication")
        .Field("InitPushEvent", &GameApplication::InitPushEvent)
        .Field("PushNotificationMinLevel", &GameApplication::PushNotificationMinLevel)
        .Method("BeginLevel", &GameApplication::BeginLevel)
        .Method("NextLevel", &GameApplication::NextLevel)
        .Method("EnableDebugMode", &GameApplication::EnableDebugMode)
        .Method("SetupAdNetworks", &GameApplication::SetupAdNetworks)
        .Method("SetSkipEndLevelAds", &GameApplication::SetSkipEndLevelAds);
}

void GameApplication::OnSingletonCreate() {
    savedLevelHashes.clear();
    levelIndices.clear();
    isDebugMode = false;
    skipEndLevelAds = false;
}

std::filesystem::path GameApplication::SavedFilePath() const {
    return GetWorld().Folders().Persistent() / SAVED_FILE_NAME;
}

// Replaces the in-memory set with the file's entries and leaves the level indices alone. A missing
// file simply means an empty record.
void GameApplication::LoadData() {
    savedLevelHashes.clear();
    const std::filesystem::path path = SavedFilePath();
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) {
        return;
    }
    std::ifstream in(path, std::ios::binary);
    // Some platforms let a stream open a directory, so the file type is checked as well as the
    // stream.
    if (!std::filesystem::is_regular_file(status) || !in) {
        Kavora::Logger::Error("Cannot open " + path.string() + " for reading: it is not a readable file",
                              kExceptionTag);
        return;
    }
    const auto cutShort = [&path](const std::string& where) {
        Kavora::Logger::Error(
            "Unable to read beyond the end of the stream: " + path.string() + " ends " + where,
            kExceptionTag);
    };
    std::uint64_t version = 0;
    std::uint64_t count = 0;
    if (!GetLittleEndian(in, version, 2)) {
        cutShort("inside its version");
        return;
    }
    // Version 0 leaves the record empty; any other version is read with the layout below.
    if (version == 0) {
        return;
    }
    if (!GetLittleEndian(in, count, 2)) {
        cutShort("inside its count");
        return;
    }
    // Entries are read one by one: a count the file cannot hold never sizes anything.
    for (std::uint64_t n = 0; n < count; ++n) {
        LevelHash hash;
        // When the file ends early, the entries already inserted stay in the set.
        if (!GetLittleEndian(in, hash.low, 8) || !GetLittleEndian(in, hash.high, 8)) {
            cutShort("after " + std::to_string(n) + " of " + std::to_string(count) + " entries");
            return;
        }
        savedLevelHashes.insert(hash);
    }
}

void GameApplication::SaveData() {
    std::size_t count = savedLevelHashes.size();
    // The set iterates in ascending hash order, so beyond the cap the highest hashes are left out,
    // not the latest levels. With 70000 completed levels, 4465 are not written. The flag limits
    // the message to one per instance, since every completed level saves again.
    if (count > MAX_SAVED_ENTRIES) {
        count = MAX_SAVED_ENTRIES;
        if (!reportedTruncatedRecord_) {
            reportedTruncatedRecord_ = true;
            Kavora::Logger::Error("The completion record holds at most " + std::to_string(MAX_SAVED_ENTRIES) +
                                      " levels; " + std::to_string(savedLevelHashes.size() - count) +
                                      " completed levels are not written",
                                  kExceptionTag);
        }
    }
    std::string bytes;
    // Two bytes of version, two of count and sixteen per hash: three levels make 52 bytes.
    bytes.reserve(4 + 16 * count);
    PutLittleEndian(bytes, DATA_VERSION, 2);
    PutLittleEndian(bytes, count, 2);
    std::size_t written = 0;
    for (auto hash = savedLevelHashes.begin(); written < count; ++hash, ++written) {
        PutLittleEndian(bytes, hash->low, 8);
        PutLittleEndian(bytes, hash->high, 8);
    }
    // Written beside the record and renamed over it, so a crash or a full disk never loses it.
    const std::filesystem::path path = SavedFilePath();
    // The outcome of creating the folder is not examined; only the result of the write below is
    // reported.
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    const auto failure = Engine::WholeFile::Write(path, bytes);
    if (!failure) {
        return;
    }
    if (failure->step == Engine::WholeFile::Step::Write) {
        Kavora::Logger::Error("Cannot write " + failure->temporary.string(), kExceptionTag);
    } else {
        Kavora::Logger::Error("Cannot replace " + path.string() + ": " + failure->error.message(),
                              kExceptionTag);
    }
}

void GameApplication::GenerateLevelList(std::vector<std::string> levels) {
    levelList = std::move(levels);
    UpdateLevelList();
}

// Derives the hashes, the unplayed indices and the first level number from the list and the
// completed set. It does not move levelIndexPos; BeginLevel does that.
void GameApplication::UpdateLevelList() {
    if (!levelList) {
        levelHashList.reset();
        return;
    }
    const std::vector<std::string>& levels = *levelList;
    levelIndices.clear();
    numPlayedLevels = 0;
    levelHashList.emplace();
    levelHashList->reserve(levels.size());
    std::vector<std::string> baseNames;
    baseNames.reserve(levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i) {
        baseNames.push_back(Engine::Utf8::WithoutTrailingDigits(levels[i]));
        levelHashList->push_back(LevelHash::Of(levels[i]));
        // Only levels in the current list are counted, so recorded levels that have left the list
        // do not raise numPlayedLevels.
        if (savedLevelHashes.contains(levelHashList->back())) {
            ++numPlayedLevels;
        } else {
            levelIndices.push_back(static_cast<std::int32_t>(i));
        }
    }
    SpacingPass(levelIndices, baseNames);
    // With ten levels of which four are completed, six indices remain and numbering starts at 5.
    startLevelNumber = static_cast<std::int32_t>(levels.size() - levelIndices.size()) + 1;
}

// Applies the same filter and spacing as UpdateLevelList but touches no member, so an order can be
// computed for any completed set.
std::vector<std::int32_t> GameApplication::PlayOrder(const std::vector<std::string>& levels,
                                                     const std::set<LevelHash>& completed) {
    std::vector<std::int32_t> indices;
    std::vector<std::string> baseNames;
    baseNames.reserve(levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i) {
        baseNames.push_back(Engine::Utf8::WithoutTrailingDigits(levels[i]));
        if (completed.empty() || !completed.contains(LevelHash::Of(levels[i]))) {  // no digest needed
            indices.push_back(static_cast<std::int32_t>(i));
        }
    }
    SpacingPass(indices, baseNames);
    return indices;
}

void GameApplication::BeginLevel() {
    levelIndexPos = 0;
    // A requested start is kept while there is no level list, so a later call can still honour it.
    if (startAt_.empty() || !levelList) {
        return;
    }
    // Taking the id out makes the request count once, even when the list does not contain it.
    const std::string levelId = std::exchange(startAt_, {});
    const auto listed = std::find(levelList->begin(), levelList->end(), levelId);
    if (listed == levelList->end()) {
        Engine::Log::Error("no level \"" + levelId + "\" in the level list to start at: playing on as usual");
        return;
    }
    // An empty completed set keeps every index in the order, so the search below always finds the
    // level.
    std::vector<std::int32_t> order = PlayOrder(*levelList, {});
    const auto index = static_cast<std::int32_t>(listed - levelList->begin());
    levelIndexPos = static_cast<std::int32_t>(std::find(order.begin(), order.end(), index) - order.begin());
    levelIndices = std::move(order);
    // Numbering restarts at 1 because the order now holds the whole list: a level at position 6 is
    // number 7.
    startLevelNumber = 1;
}

// An empty index list also counts as the end, whether no list has arrived or every level is
// completed.
bool GameApplication::IsAtEndLevel() const {
    return static_cast<std::size_t>(levelIndexPos) >= levelIndices.size();
}

// Completes the current level and tells whether another follows. With three indices and the
// position at 2, it records the last level, moves to 3 and returns false; a further call returns
// false without saving.
bool GameApplication::NextLevel() {
    if (IsAtEndLevel()) {
        return false;
    }
    // The old position picks the hash to record, while RegisterPN below already sees the advanced
    // one.
    const std::int32_t position = levelIndexPos++;
    if (levelHashList) {
        savedLevelHashes.insert(
            (*levelHashList)[static_cast<std::size_t>(levelIndices[static_cast<std::size_t>(position)])]);
    }
    // Saving comes after the insert so that the file includes the level just completed.
    SaveData();
    RegisterPN();
    return !IsAtEndLevel();
}

std::string GameApplication::GetLevelName() const {
    if (!levelList || levelList->empty()) {
        return "";
    }
    if (IsAtEndLevel()) {
        // Past the end this is the last level in configuration order, which need not be the last
        // one played.
        return levelList->back();
    }
    return (*levelList)[static_cast<std::size_t>(levelIndices[static_cast<std::size_t>(levelIndexPos)])];
}

// The number shown counts along the play order: with a start of 5 and position 2 it is 7. At the
// end it stays at the size of the list.
std::int32_t GameApplication::GetLevelNumber() const {
    if (IsAtEndLevel()) {
        return levelList ? static_cast<std::int32_t>(levelList->size()) : 0;
    }
    return startLevelNumber + levelIndexPos;
}

// Unlike GetLevelNumber, this is the level's one-based place in the configured list, whatever
// order it is played in.
std::int32_t GameApplication::GetLevelIndex() const {
    if (IsAtEndLevel()) {
        return levelList ? static_cast<std::int32_t>(levelList->size()) : 0;
    }
    return levelIndices[static_cast<std::size_t>(levelIndexPos)] + 1;
}

Engine::Task GameApplication::WaitForData() {
    // An empty list counts as present too, and a list that is already there completes the task
    // without waiting a frame.
    while (!levelList) {
        co_await Engine::NextFrame();
    }
}

void GameApplication::RegisterPN() {
    // Levels completed before the list was derived are added to those passed since. With the
    // default minimum of 15, 12 earlier levels and position 3 are enough.
    if (!hasRegisteredPN && levelIndexPos + numPlayedLevels >= PushNotificationMinLevel) {
        // Set before raising, so a listener that leads back here cannot raise the event twice. The
        // flag is not part of the saved record.
        hasRegisteredPN = true;
        if (InitPushEvent) {
            InitPushEvent->Raise();
        }
    }
}

void GameApplication::EnableDebugMode() {
    if (isDebugMode) {
        return;
    }
    isDebugMode = true;
    // Without the ad orchestration (a level scene opened on its own) there are no ads to stop.
    if (Kavora::AdMediation* ads = Kavora::AdMediation::Instance()) {
        ads->TurnOffAds();
    }
}

void GameApplication::SetDebugCode(std::optional<std::string> code) {
    debugCode = code.value_or("");
}

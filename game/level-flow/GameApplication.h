#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/tasks/Task.h"
#include "game/level-flow/LevelHash.h"
#include "game/level-flow/channels/BasicEvent.h"
#include "game/sdk/singletons/SingletonPersistent.h"

// Where the player stands in the game: the configured level list turned into the levels still to
// play, the record of completed levels across launches ("game.bin"), the play position, and the
// switches the rest of the game consults (debug mode, the debug code, skipping the interstitial
// between levels). It also decides when push registration is due. A persistent singleton placed
// in the boot scene.
class GameApplication final : public Kavora::Utilities::SingletonPersistent<GameApplication> {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    static constexpr int DATA_VERSION = 1;
    static constexpr std::string_view SAVED_FILE_NAME = "game.bin";
    // The record's 16-bit count holds at most this many entries.
    static constexpr std::size_t MAX_SAVED_ENTRIES = 65535;

    std::shared_ptr<BasicEvent> InitPushEvent;
    std::int32_t PushNotificationMinLevel = 15;
    bool hasRegisteredPN = false;
    bool hasSetupAdNetworks = false;

    void LoadData();
    void SaveData();
    void GenerateLevelList(std::vector<std::string> levels);
    void UpdateLevelList();
    // The play position on the first level of the play order, or on the level StartAt named.
    void BeginLevel();
    // A designer's start: the next BeginLevel puts the play position on this level id, in the play
    // order a fresh record would give, whatever is completed, so the level has the number a new
    // player sees and the levels after it follow. The record itself is kept. An id the level list
    // does not name is logged and the play begins as usual.
    void StartAt(std::string levelId) { startAt_ = std::move(levelId); }
    bool NextLevel();
    bool IsAtEndLevel() const;
    std::string GetLevelName() const;
    std::int32_t GetLevelNumber() const;
    std::int32_t GetLevelIndex() const;
    // Completes once a level list is present; checks once per frame.
    Engine::Task WaitForData();
    void RegisterPN();
    void SetupAdNetworks() { hasSetupAdNetworks = true; }
    bool HasSetupAdNetworks() const { return hasSetupAdNetworks; }
    bool IsDebugMode() const { return isDebugMode; }
    void EnableDebugMode();
    // No code (std::nullopt) or an empty one stores the empty string.
    void SetDebugCode(std::optional<std::string> code);
    const std::string& GetDebugCode() const { return debugCode; }
    void SetSkipEndLevelAds(bool skip) { skipEndLevelAds = skip; }
    bool IsSkipEndLevelAds() const { return skipEndLevelAds; }

    // Read by tests and tools.
    const std::set<LevelHash>& SavedLevelHashes() const { return savedLevelHashes; }
    const std::vector<std::int32_t>& LevelIndices() const { return levelIndices; }
    const std::optional<std::vector<std::string>>& LevelList() const { return levelList; }
    std::int32_t StartLevelNumber() const { return startLevelNumber; }
    std::int32_t LevelIndexPos() const { return levelIndexPos; }
    std::int32_t NumPlayedLevels() const { return numPlayedLevels; }
    std::filesystem::path SavedFilePath() const;

    // The play order of a level list given the completed levels: indices of the unplayed ones in
    // configuration order, then the spacing pass that keeps variants of one mini-game apart.
    static std::vector<std::int32_t> PlayOrder(const std::vector<std::string>& levels,
                                               const std::set<LevelHash>& completed);

protected:
    void OnSingletonCreate() override;

private:
    std::set<LevelHash> savedLevelHashes;
    std::optional<std::vector<std::string>> levelList;
    std::optional<std::vector<LevelHash>> levelHashList;
    std::vector<std::int32_t> levelIndices;
    std::int32_t startLevelNumber = 0;
    std::int32_t levelIndexPos = 0;
    std::int32_t numPlayedLevels = 0;
    bool isDebugMode = false;
    std::string debugCode;
    bool skipEndLevelAds = false;
    bool reportedTruncatedRecord_ = false;
    std::string startAt_;
};

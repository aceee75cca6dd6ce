#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/tasks/Task.h"
#include "game/sdk/GameConfig.h"
#include "game/sdk/GameInfo.h"
#include "game/sdk/singletons/Singleton.h"

namespace Kavora {

// Obtains the remote configuration at start-up: asks the backend which configuration file applies
// to this application and build, downloads it (once more through the backend's proxy when the
// direct download fails) and keeps it as "save.bin", with its URL under "ConfigURL". When the
// backend cannot help, the stored copy serves, or the default configuration built into the
// package ("Config/data.bin" of the built-in data folder). Each successful load hands exactly one
// configuration to the caller's callback; the operations are tasks the caller runs.
//
// A configuration without a level list is refused wherever it comes from, as one that does not
// parse: the game cannot start without one. "save.bin" is stored with the build number of the
// build that wrote it, or that the backend confirmed it for ("BUILD_NUMBER"), so the stored copy
// serves until the build changes. A copy that cannot be written (a full disk) leaves the one
// stored before, and "ConfigURL" always names the copy that is stored ("" for the built-in
// default or no copy).
//
// Made on first use, one per world.
class RemoteConfig : public Utilities::Singleton<RemoteConfig> {
public:
    using ConfigCallback = std::function<void(GameConfig)>;

    static constexpr std::string_view CONFIG_FILE = "save.bin";
    // The built-in default configuration, in the built-in data folder.
    static constexpr std::string_view DEFAULT_CONFIG_PATH = "Config/data.bin";
    static constexpr std::string_view TAG = "[RemoteConfig]";
    static constexpr std::string_view PROXY_TAG = "[ProxyRetry-RemoteConfig]";
    // The configuration download and the proxy request, so a stalled host cannot hold the boot.
    static constexpr int kDownloadTimeoutSeconds = 30;

    RemoteConfig();

    // The build settings the operations use where they are given none: the proxy endpoint and the
    // build number stored beside "save.bin". StartLoadingConfig takes them from its argument; the
    // boot sequence gives them before an offline load.
    void SetGameInfo(const GameInfo& gameInfo);
    // Whether the build differs from the one that stored "save.bin" (none stored counts as a
    // different build): the offline load then takes the built-in default.
    static bool IsBuildChanged(const GameInfo& gameInfo);

    // The online start-up load: the configuration request, then the download or the stored copy,
    // falling back offline. While one runs, another ends at once without calling back; the flag
    // is cleared one frame after the whole chain has finished (or when the task is stopped).
    Engine::Task StartLoadingConfig(GameInfo gameInfo, ConfigCallback callbackRes);
    // StartLoadingConfig, unless a configuration request was answered during this run.
    Engine::Task StartCheckingNewConfig(GameInfo gameInfo, ConfigCallback callbackRes);
    // The stored copy, or the built-in default when forced or no copy exists. A copy that cannot
    // be read (or whose callback raised) is logged, deleted and replaced by the built-in default.
    Engine::Task LoadOfflineConfig(ConfigCallback callbackRes, bool forceLoadDefault);
    // Downloads the configuration file at `url` (http or https only; anything else counts as a
    // failed download), retries once through the proxy, stores and delivers it; on failure, the
    // offline load.
    Engine::Task LoadOnlineConfig(std::string url, ConfigCallback callbackRes, bool forceLoadDefault);

    // Writes "save.bin": Utils::SaveFile, unless a test gives another writer to play a full disk
    // (which permissions cannot do for a test run as root).
    using ConfigWriter = std::function<bool(const GameConfig&)>;
    void UseConfigWriter(ConfigWriter writer) { configWriter_ = std::move(writer); }

    bool IsOnlineConfigLoaded() const { return isOnlineConfigLoaded_; }
    bool IsRequestingConfig() const { return *isRequestingConfig_; }
    // The proxy endpoint in use, ending in "?link="; "" before any build settings were given.
    const std::string& ProxyUrl() const { return proxyURL_; }

private:
    // Fetches `URL` through the backend's proxy; calls back with the body, or "" on a failure.
    Engine::Task RetryingWithProxyURL(std::string URL, std::function<void(std::string)> callback);
    // Delivers the built-in default, then stores it as "save.bin" with "ConfigURL" = "" when the
    // write works.
    Engine::Task LoadStreamingAssetConfig(ConfigCallback callbackRes);

    // Delivers the stored copy; false when there is none, or (logged) when it cannot be read or
    // the callback raised: the copy is then deleted.
    bool DeliverStoredConfig(const ConfigCallback& callbackRes);
    // Writes "save.bin" and marks it as this build's. A failed write keeps the copy stored before.
    bool StoreConfig(const GameConfig& config) const;
    // "BUILD_NUMBER" = this build's number: the stored copy serves its offline starts.
    void MarkStoredForThisBuild() const;

    ConfigWriter configWriter_;
    std::string proxyURL_;
    std::optional<std::string> buildNumber_;
    bool isOnlineConfigLoaded_ = false;
    // Shared with the running StartLoadingConfig, which clears it however it ends.
    std::shared_ptr<bool> isRequestingConfig_ = std::make_shared<bool>(false);
};

}  // namespace Kavora

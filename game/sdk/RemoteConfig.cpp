/*
 * Finds a configuration by falling from one source to the next: the file the backend names, the
 * same file through the proxy, the stored copy, then the built-in default. StartLoadingConfig
 * chooses the entry point from the backend's answer, and the Load methods hand over to one another
 * when a source fails. "save.bin", CONFIG_URL and BUILD_NUMBER form one shared record: the URL
 * decides whether a download can be skipped, the build number whether the copy may serve offline.
 * They must change together, which is why they are written after a successful save or delete.
 * SetGameInfo has to come before a store, or the copy gets no build mark.
 */
#include "game/sdk/RemoteConfig.h"

#include <charconv>
#include <cstdint>
#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/core/World.h"
#include "engine/core/tasks/Waits.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/Url.h"
#include "game/sdk/DeviceInfo.h"
#include "game/sdk/GameConfigBinary.h"
#include "game/sdk/Logger.h"
#include "game/sdk/OfflineData.h"
#include "game/sdk/RemoteConfigRequestInfo.h"
#include "game/sdk/ResponseData.h"
#include "game/sdk/SaveString.h"
#include "game/sdk/Utils.h"
#include "game/sdk/json/JsonError.h"

namespace Kavora {
namespace {

// Sets the request flag for the life of a StartLoadingConfig run; clears it when the run
// finishes, or when its task is stopped or goes with its world.
class RequestingScope {
public:
    explicit RequestingScope(std::shared_ptr<bool> flag) : flag_(std::move(flag)) { *flag_ = true; }
    ~RequestingScope() { Finish(); }
    RequestingScope(const RequestingScope&) = delete;
    RequestingScope& operator=(const RequestingScope&) = delete;

    void Finish() {
        // Dropping the pointer makes a second call do nothing, so the destructor cannot clear a
        // flag that a later run has set in the meantime.
        if (flag_) {
            *flag_ = false;
            flag_.reset();
        }
    }

private:
    std::shared_ptr<bool> flag_;
};

// The game cannot start without a level list, so a configuration without one is refused like
// text that does not parse.
void RequireLevels(const GameConfig& config) {
    if (!config.levelsData) {
        throw JsonError("the configuration has no levelsData");
    }
}

bool IsWebUrl(std::string_view url) {
    const std::string scheme = Engine::Url::Scheme(url);
    return (scheme == "http" || scheme == "https") && !Engine::Url::Host(url).empty();
}

std::int32_t ParsedBuildNumber(const std::string& text) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit without reporting an error: "12a"
    // yields 12 with end at the "a", so the end has to be compared too. Empty text and
    // "2147483648", one above the int32 maximum, are caught by the error code.
    if (error != std::errc() || end != text.data() + text.size()) {
        Logger::Error("The build number \"" + text + "\" is not a decimal int32; 0 is sent",
                      RemoteConfig::TAG);
        return 0;
    }
    return value;
}

RemoteConfigRequestInfo RequestInfo(const GameInfo& gameInfo) {
    const DeviceInfo& device = DeviceInfo::Instance();
    RemoteConfigRequestInfo info;
    if (const Engine::World* world = Engine::World::Current()) {
        info.bundleId = world->Identity().packageId;
    }
    info.kvUid = device.KVUID();
    info.platform = device.Platform();
    info.buildNumber = ParsedBuildNumber(gameInfo.buildNumber);
    return info;
}

}  // namespace

RemoteConfig::RemoteConfig() = default;

void RemoteConfig::SetGameInfo(const GameInfo& gameInfo) {
    proxyURL_ = gameInfo.proxyURL;
    // Held as an optional, so "no settings given yet" differs from an empty build number;
    // MarkStoredForThisBuild writes nothing in the first case.
    buildNumber_ = gameInfo.buildNumber;
}

bool RemoteConfig::IsBuildChanged(const GameInfo& gameInfo) {
    return OfflineData::GetString(SaveString::BUILD_NUMBER, "") != gameInfo.buildNumber;
}

Engine::Task RemoteConfig::StartLoadingConfig(GameInfo gameInfo, ConfigCallback callbackRes) {
    if (*isRequestingConfig_) {
        co_return;
    }
    RequestingScope requesting(isRequestingConfig_);
    SetGameInfo(gameInfo);
    // Read before anything is stored, because a store overwrites BUILD_NUMBER. After an update
    // from build 41 to 42 this stays true for the whole run, so a failed request or download leads
    // to the built-in default and not to the copy build 41 left.
    bool forceLoadDefault = IsBuildChanged(gameInfo);
    {
        Engine::HttpRequest request = Utils::GetRequest(
            Utils::BackendUrl(gameInfo, gameInfo.remoteConfigAPI), "POST", gameInfo.kavoraToken,
            Utils::GetBodyRawFromSerializeClass(RequestInfo(gameInfo)), Utils::kDefaultTimeoutSeconds);
        Utils::Send(request);
        co_await request;

        if (request.IsNetworkError() || request.IsHttpError()) {
            Logger::Error("Error: " + request.Error());
            co_await LoadOfflineConfig(callbackRes, forceLoadDefault);
        } else if (request.StatusCode() != 200) {
            // An answer that is not an error but has another status than 200 takes the same
            // fallback, without an error line.
            co_await LoadOfflineConfig(callbackRes, forceLoadDefault);
        } else {
            std::optional<ResponseData> answer;
            try {
                answer = ResponseData::FromJsonText(request.Text());
            } catch (const std::exception& error) {
                Logger::Error(error.what(), TAG);
            }
            // A coarse test that tells a file address from other text; LoadOnlineConfig checks
            // scheme and host before it downloads directly. An answer that did not parse counts as
            // no URL.
            const bool isUrl = answer && answer->message.find("http") != std::string::npos;
            if (isUrl && answer->message != OfflineData::GetString(SaveString::CONFIG_URL, "")) {
                co_await LoadOnlineConfig(answer->message, callbackRes, forceLoadDefault);
            } else if (isUrl) {
                // The backend names the stored copy, so it serves this build: offline starts of
                // this build take it too.
                isOnlineConfigLoaded_ = true;
                // forceLoadDefault is not consulted here, as the backend's word outweighs a
                // changed build number. A failed delivery has already tried the stored copy, so
                // the next step is the built-in default directly.
                if (DeliverStoredConfig(callbackRes)) {
                    MarkStoredForThisBuild();
                } else {
                    co_await LoadStreamingAssetConfig(callbackRes);
                }
            } else {
                // An answer without a URL still counts as answered, so StartCheckingNewConfig will
                // not ask again. The forced load replaces the stored copy with the default and,
                // once that is saved, empties CONFIG_URL, so a URL named in a later run is
                // downloaded.
                isOnlineConfigLoaded_ = true;
                co_await LoadOfflineConfig(callbackRes, true);
            }
        }
    }
    co_await Engine::NextFrame();
    requesting.Finish();
}

Engine::Task RemoteConfig::StartCheckingNewConfig(GameInfo gameInfo, ConfigCallback callbackRes) {
    // The flag is still false after a failed request or an unusable download, so this call then
    // tries the whole load again.
    if (!isOnlineConfigLoaded_) {
        co_await StartLoadingConfig(std::move(gameInfo), std::move(callbackRes));
    }
}

Engine::Task RemoteConfig::LoadOnlineConfig(std::string url, ConfigCallback callbackRes,
                                            bool forceLoadDefault) {
    std::string result;
    bool downloaded = false;
    std::string downloadError = "not an http or https URL";
    if (IsWebUrl(url)) {
        Engine::HttpRequest request(url, "GET");
        request.SetTimeout(kDownloadTimeoutSeconds);
        Utils::Send(request);
        co_await request;
        downloaded = !request.IsNetworkError() && !request.IsHttpError();
        if (downloaded) {
            result = request.Text();
        } else {
            downloadError = request.Error();
        }
    }
    if (!downloaded) {
        Logger::Error("Error: " + downloadError + " - url: " + url);
        // Writes into this coroutine's own result, which stays alive in its frame while the retry
        // is awaited.
        const auto keep = [&result](std::string text) { result = std::move(text); };
        co_await RetryingWithProxyURL(url, keep);
    }
    // Covers two failed attempts and also a successful download with an empty body, which does not
    // go through the proxy.
    if (result.empty()) {
        co_await LoadOfflineConfig(std::move(callbackRes), forceLoadDefault);
        co_return;
    }
    // C++ does not allow co_await inside a catch block, so the handler only records the failure
    // and the offline load follows after it.
    bool failed = false;
    try {
        GameConfig config = GameConfig::FromJsonText(result);
        RequireLevels(config);
        // Stored before delivery because the callback takes the configuration by move. The URL is
        // recorded only after a successful save; otherwise it would name a file that "save.bin"
        // does not hold, and the next run would skip the download.
        if (StoreConfig(config)) {
            OfflineData::SetString(SaveString::CONFIG_URL, url);
        }
        if (callbackRes) {
            callbackRes(std::move(config));
        }
        isOnlineConfigLoaded_ = true;
    } catch (const std::exception& error) {
        Logger::Error(error.what(), TAG);
        failed = true;
    }
    if (failed) {
        // An exception from the callback arrives here too, possibly after the new copy was saved;
        // an unforced offline load then starts with that copy.
        isOnlineConfigLoaded_ = false;
        co_await LoadOfflineConfig(std::move(callbackRes), forceLoadDefault);
    }
}

Engine::Task RemoteConfig::RetryingWithProxyURL(std::string URL, std::function<void(std::string)> callback) {
    std::string text;
    if (proxyURL_.empty()) {
        Logger::Error("The build settings name no proxy endpoint", PROXY_TAG);
    } else {
        Engine::HttpRequest request(proxyURL_ + URL, "GET");
        request.SetTimeout(kDownloadTimeoutSeconds);
        Utils::Send(request);
        co_await request;
        if (request.IsNetworkError() || request.IsHttpError()) {
            Logger::Error(request.Error(), PROXY_TAG);
        } else {
            text = request.Text();
        }
    }
    if (callback) {
        callback(std::move(text));
    }
}

Engine::Task RemoteConfig::LoadOfflineConfig(ConfigCallback callbackRes, bool forceLoadDefault) {
    // When forced, the short circuit leaves the stored copy unread; it stays until the default is
    // saved over it.
    if (forceLoadDefault || !DeliverStoredConfig(callbackRes)) {
        co_await LoadStreamingAssetConfig(std::move(callbackRes));
    }
}

bool RemoteConfig::DeliverStoredConfig(const ConfigCallback& callbackRes) {
    if (!Utils::IsSaveFileExist(CONFIG_FILE)) {
        return false;
    }
    try {
        std::optional<GameConfig> config = Utils::LoadFile<GameConfig>(CONFIG_FILE);
        if (!config) {
            // Thrown so that an empty result shares the logging and deletion below with a copy
            // that does not parse.
            throw std::runtime_error(std::string(CONFIG_FILE) + " holds no configuration");
        }
        RequireLevels(*config);
        if (callbackRes) {
            callbackRes(std::move(*config));
        }
        return true;
    } catch (const std::exception& error) {
        Logger::Error(error.what());
    }
    // The URL is emptied only when the file is really gone. Left behind, it would match the
    // backend's next answer and suppress the download with no copy to deliver.
    if (Utils::DeleteSaveFile(CONFIG_FILE)) {
        OfflineData::SetString(SaveString::CONFIG_URL, "");
    }
    return false;
}

Engine::Task RemoteConfig::LoadStreamingAssetConfig(ConfigCallback callbackRes) {
    // A named callback, moved into the call: g++ 12 destroys a lambda temporary of a co_await
    // expression twice, which frees whatever the caller's callback holds (a weak handle) twice.
    std::function<void(GameConfig)> onLoaded = [this,
                                                callbackRes = std::move(callbackRes)](GameConfig config) {
        RequireLevels(config);
        if (callbackRes) {
            // Passed as a copy, since the same configuration is still to be stored below. Delivery
            // comes first here, so if the callback throws, "save.bin" is not touched.
            callbackRes(config);
        }
        if (StoreConfig(config)) {
            OfflineData::SetString(SaveString::CONFIG_URL, "");
        }
    };
    co_await Utils::GetStreamingAssetData<GameConfig>(Utils::StreamingAssetUrl(DEFAULT_CONFIG_PATH),
                                                      std::move(onLoaded));
}

bool RemoteConfig::StoreConfig(const GameConfig& config) const {
    const bool saved = configWriter_ ? configWriter_(config) : Utils::SaveFile(config, CONFIG_FILE);
    if (!saved) {
        // The write goes to a file beside "save.bin" and replaces it only when whole, so the copy
        // stored before is intact and stays, still named by "ConfigURL". With no copy, no URL
        // may name one.
        if (!Utils::IsSaveFileExist(CONFIG_FILE)) {
            OfflineData::SetString(SaveString::CONFIG_URL, "");
        }
        return false;
    }
    // Reached only after a successful write. Marking earlier would let a copy from build 41 pass
    // as one of build 42 when the save failed.
    MarkStoredForThisBuild();
    return true;
}

void RemoteConfig::MarkStoredForThisBuild() const {
    if (buildNumber_) {
        OfflineData::SetString(SaveString::BUILD_NUMBER, *buildNumber_);
    }
}

}  // namespace Kavora

#pragma once

#include <chrono>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/CoreFwd.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/tasks/Task.h"
#include "engine/net/HttpRequest.h"
#include "engine/render/RenderFwd.h"
#include "game/sdk/Logger.h"
#include "game/sdk/json/JsonText.h"
#include "game/sdk/nrbf/BinaryRecord.h"

namespace Kavora {

class GameInfo;

// The static helpers under the publisher services: backend requests, JSON bodies, the Base64
// base URL, built-in data files, binary record files in the persistent data folder, and a few
// time and general helpers. They work on the running world (Engine::World::Current()); without
// one they fail as a missing platform would (logged, the fallback).
//
// Binary records are written and read through Nrbf::BinaryRecord<T>; include the header of the
// record's binary form (GameConfigBinary.h, TrackingEventListBinary.h) where they are used.
class Utils {
public:
    static constexpr std::string_view DATE_TIME_FORMAT = "MM/dd/yyyy HH:mm:ss";
    static constexpr std::string_view SHORT_DATE_FORMAT = "MM/dd/yyyy";
    static constexpr int kDefaultTimeoutSeconds = 5;
    // The tag of caught failures in the log.
    static constexpr std::string_view kExceptionTag = "[Exception Catched]";

    // A date and time of the helpers below: a point in time to the millisecond whose calendar
    // fields are read in UTC (years 1 to 9999 fit).
    using DateTime = std::chrono::sys_time<std::chrono::milliseconds>;

    Utils() = delete;

    // ---- backend requests ----

    // Builds, but does not send, a request: the header "Kavora-Token" whenever a token is given
    // (an empty one too), a non-empty body with "Content-Type" "application/json", the in-memory
    // download buffer, and a time-out of `timeout` seconds (0 or less: none).
    static Engine::HttpRequest GetRequest(std::string URL, std::string method,
                                          std::optional<std::string> token = std::nullopt,
                                          std::optional<std::vector<std::uint8_t>> bodyRaw = std::nullopt,
                                          int timeout = kDefaultTimeoutSeconds);
    // Sends through the running world's HTTP client; without a world the request stays unsent,
    // which ends it as a network error once awaited.
    static Engine::HttpRequest& Send(Engine::HttpRequest& request);

    // The compact JSON of a record (T::ToJson(): members in declaration order, strings never
    // null) as UTF-8 bytes: the body of every backend request.
    template <class T>
    static std::vector<std::uint8_t> GetBodyRawFromSerializeClass(const T& data) {
        const std::string text = JsonText::Dump(data.ToJson());
        return {text.begin(), text.end()};
    }

    // Standard Base64 decoded and read as UTF-8 (malformed sequences become U+FFFD). Text that is
    // not Base64 is logged and gives "".
    static std::string DecodeBase64(std::string_view encodeStr);
    // The URL of a backend endpoint: the decoded base URL of the build followed directly by the
    // path. A base URL that is not https (loopback hosts excepted) gets one warning line per run,
    // as the token would travel unencrypted.
    static std::string BackendUrl(const GameInfo& gameInfo, std::string_view path);

    // ---- built-in data files (read through file:// URLs, as on a phone inside the package) ----

    // The URL of a file of the built-in data folder.
    static std::string StreamingAssetUrl(std::string_view dataPath);
    // Tasks: the downloaded body of the built-in file as text or bytes, whatever the download
    // gave (empty after a failure). An error inside the callback is caught and logged.
    static Engine::Task GetStreamingAssetText(std::string dataPath,
                                              std::function<void(std::string)> callback);
    static Engine::Task GetStreamingAssetData(std::string dataPath,
                                              std::function<void(std::vector<std::uint8_t>)> callback);
    // Task: the binary record of type T at the full URL; calls back only when it decodes to a
    // record. Failures (download, decoding, a null root, the callback) are logged.
    template <class T>
    static Engine::Task GetStreamingAssetData(std::string url, std::function<void(T)> callback);

    // ---- files of the persistent data folder ----

    // Writes the binary record to a temporary file beside `fileName` and renames it over it, so
    // the file is always either the old record or the whole new one. Failures are logged
    // ("[Exception Catched]") and answered false.
    template <class T>
    static bool SaveFile(const T& data, std::string_view fileName);
    // The record stored in the file (none for a null root). Throws for a missing or unreadable
    // file, a stream that does not decode (Nrbf::Error) and a root of another class; bytes after
    // the record are ignored.
    template <class T>
    static std::optional<T> LoadFile(std::string_view fileName) {
        return LoadFileFullPath<T>(PersistentPath(fileName));
    }
    template <class T>
    static std::optional<T> LoadFileFullPath(const std::filesystem::path& dataPath) {
        const std::vector<std::uint8_t> bytes = ReadWholeFile(dataPath);
        return ConvertByteArrayToSerializeObject<T>(bytes);
    }
    template <class T>
    static std::optional<T> ConvertByteArrayToSerializeObject(std::span<const std::uint8_t> data) {
        return Nrbf::Decode<T>(data);
    }
    static bool IsSaveFileExist(std::string_view fileName);
    // False for a missing file (nothing logged); a failure to delete is logged and false.
    static bool DeleteSaveFile(std::string_view fileName);
    // The whole file as text ("" when it does not exist) or as bytes (none when it does not).
    static std::string LoadTextFile(const std::filesystem::path& dataPath);
    static std::optional<std::vector<std::uint8_t>> LoadDataFile(const std::filesystem::path& dataPath);

    // The file in the persistent data folder; throws std::runtime_error without a running world.
    static std::filesystem::path PersistentPath(std::string_view fileName);
    // Throws std::runtime_error (with the file named) when the file is missing, unreadable or
    // larger than kMaximumFileBytes.
    static std::vector<std::uint8_t> ReadWholeFile(const std::filesystem::path& path);
    // Temporary file beside the target, then renamed over it; throws std::runtime_error.
    static void WriteWholeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
    static constexpr std::uintmax_t kMaximumFileBytes = 64u * 1024u * 1024u;

    // ---- time ----

    // Milliseconds from 1970-01-01 00:00:00 UTC to now (the world's clock), fraction dropped.
    static std::int64_t GetTimeStamp();
    // 1970-01-01 00:00:00 UTC plus `timestamp` seconds, kept within the years 1 to 9999 (NaN
    // gives 1970-01-01).
    static DateTime ConvertTimestampToDateTime(double timestamp);
    // 3725 -> "1:02:05", 125 -> "2:05", 59.9 -> "0:59".
    static std::string GetTimeString(double totalSeconds);
    // "MM/dd/yyyy HH:mm:ss" and "MM/dd/yyyy", with "/" and ":" as separators in every locale.
    static std::string ConvertDateTimeToString(DateTime dateTime);
    static bool TryParseDateTimeExact(std::string_view text, DateTime& result);
    static std::string ConvertDateTimeToShortDateString(DateTime dateTime);
    static bool TryParseShortDateString(std::string_view text, DateTime& result);
    // Task: waits `timer` seconds of scaled game time, then calls the callback if there is one.
    static Engine::Task DelayRun(float timer, std::function<void()> callback);

    // ---- general ----

    // Exchanges two elements; an index outside the list is logged and nothing changes.
    template <class T>
    static void Swap(std::vector<T>& list, int indexA, int indexB) {
        if (!IndexInList(list.size(), indexA) || !IndexInList(list.size(), indexB)) {
            Logger::Error("Utils.Swap: an index is outside the list");
            return;
        }
        std::swap(list[static_cast<std::size_t>(indexA)], list[static_cast<std::size_t>(indexB)]);
    }
    template <class T>
    static std::vector<T>& SwapIList(std::vector<T>& list, int indexA, int indexB) {
        Swap(list, indexA, indexB);
        return list;
    }
    // A uniform integer of the world's random source, paramMin included, paramMax excluded.
    static int Random(int paramMin, int paramMax);
    static Engine::Vector3 getMiddlePoint(Engine::Vector3 first, Engine::Vector3 second);
    // The mean of the points, halved towards the first one until it is within `lenght` of it.
    static Engine::Vector3 getMiddlePointWithLengh(Engine::Vector3 first, Engine::Vector3 second,
                                                   float lenght);
    // Every child of the parent, last to first: destroyed at once, or deactivated and destroyed
    // at the end of the frame. Nothing for no parent.
    static void RemoveAllChildren(Engine::Transform* paramParent, bool paramInstant = true);
    // Destroys every child's object at the end of the frame.
    static void DestroyChildren(Engine::Transform& tf);
    // Task: downloads and decodes a picture; calls back with it on success. A network or HTTP
    // error is logged ("[Load Texture Error]" and the error text), as is a picture that does not
    // decode, and there is no call back.
    static Engine::Task GetTextureFromURL(std::string url,
                                          std::function<void(std::shared_ptr<Engine::Texture>)> callback);

private:
    static bool IndexInList(std::size_t size, int index) {
        return index >= 0 && static_cast<std::size_t>(index) < size;
    }
    static void LogCaught(const std::exception& error);
};

template <class T>
Engine::Task Utils::GetStreamingAssetData(std::string url, std::function<void(T)> callback) {
    Engine::HttpRequest request(std::move(url), "GET");
    Send(request);
    co_await request;
    try {
        if (request.IsNetworkError() || request.IsHttpError()) {
            throw std::runtime_error("cannot read " + request.Url() + ": " + request.Error());
        }
        std::optional<T> record = ConvertByteArrayToSerializeObject<T>(request.Bytes());
        if (!record) {
            throw std::runtime_error("the built-in file " + request.Url() + " holds no record");
        }
        if (callback) {
            callback(std::move(*record));
        }
    } catch (const std::exception& error) {
        LogCaught(error);
    }
}

template <class T>
bool Utils::SaveFile(const T& data, std::string_view fileName) {
    try {
        const std::vector<std::uint8_t> bytes = Nrbf::Encode(data);
        WriteWholeFile(PersistentPath(fileName), bytes);
        return true;
    } catch (const std::exception& error) {
        Logger::Error(error.what(), kExceptionTag);
        return false;
    }
}

}  // namespace Kavora

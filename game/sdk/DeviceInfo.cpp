/*
 * Collects the device's facts from the platform and trades them with the backend for a user id.
 * Init comes first, since RequestingKVUID sends whatever the fields hold at that moment. Init also
 * loads a stored id, while the advertising id may arrive later through OnAdvertisingId.
 * RequestingKVUID packs the fields into a POST request, and ReadAuthenAnswer reduces the reply to
 * an id that goes into the field and the stored settings. IsUsableId checks both a stored id and a
 * received one, and a shared flag keeps a second authentication from starting while one runs.
 */
#include "game/sdk/DeviceInfo.h"

#include <exception>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/net/HttpRequest.h"
#include "engine/platform/DeviceFacts.h"
#include "engine/platform/Platform.h"
#include "game/sdk/AuthenInfo.h"
#include "game/sdk/KavoraSDK.h"
#include "game/sdk/Logger.h"
#include "game/sdk/OfflineData.h"
#include "game/sdk/SaveString.h"
#include "game/sdk/Utils.h"
#include "game/sdk/json/Utf8.h"

namespace Kavora {
namespace {

// Every SDK log line carries the device's backend id once it is known.
const bool kvuidProviderSet = [] {
    // The lambda captures nothing and looks up Instance() at each call, so the registration itself
    // holds no reference to a DeviceInfo.
    Logger::SetKvuidProvider([]() -> std::string { return DeviceInfo::Instance().KVUID(); });
    return true;
}();

// Changes ASCII letters only and ignores the locale, so the bytes of multi-byte UTF-8 characters
// pass through unchanged.
std::string UpperCase(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

std::string LowerCase(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

bool IsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view WithoutTrailingWhiteSpace(std::string_view text) {
    while (!text.empty() && IsWhiteSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string_view WithoutWhiteSpaceAround(std::string_view text) {
    while (!text.empty() && IsWhiteSpace(text.front())) {
        text.remove_prefix(1);
    }
    return WithoutTrailingWhiteSpace(text);
}

// The pieces of the text between its ":" characters, empty ones included ("a:" gives "a", "").
std::vector<std::string> SplitAtColons(std::string_view text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t colon = text.find(':'); colon != std::string_view::npos; colon = text.find(':', start)) {
        pieces.emplace_back(text.substr(start, colon - start));
        start = colon + 1;
    }
    // When the text ends in a colon, start equals its size, which substr accepts and answers with
    // "". Empty text also yields one empty piece, so the result is never empty and
    // ReadAuthenAnswer can read pieces[0] without a check.
    pieces.emplace_back(text.substr(start));
    return pieces;
}

// Clears the authentication flag when the task ends, is stopped, or goes with its world.
class RequestingScope {
public:
    explicit RequestingScope(std::shared_ptr<bool> flag) : flag_(std::move(flag)) { *flag_ = true; }
    ~RequestingScope() { *flag_ = false; }
    RequestingScope(const RequestingScope&) = delete;
    RequestingScope& operator=(const RequestingScope&) = delete;

private:
    std::shared_ptr<bool> flag_;
};

}  // namespace

DeviceInfo::DeviceInfo() = default;

void DeviceInfo::Init(std::function<void()> callback) {
    if (isInitialized_) {
        return;
    }
    Engine::World* world = Engine::World::Current();
    // Returns before isInitialized_ is set, so a later Init can still do the work once a world
    // runs. The callback is not called here.
    if (world == nullptr) {
        Logger::Error("Init: no world is running, the device facts are unknown", TAG);
        return;
    }
    isInitialized_ = true;
    Engine::DeviceFacts& facts = Engine::Platform::Of(*world).Facts();
    deviceModel_ = facts.DeviceModel();
    developerDeviceID_ = facts.UniqueDeviceId();

    Logger::Important("Start Getting Country", TAG);
    country_ = AskCountry(TAG);
    Logger::Important("Getting Country: " + country_, TAG);

    kvUID_ = OfflineData::GetString(SaveString::KVUID, "");
    if (!kvUID_.empty() && !IsUsableId(kvUID_)) {
        // An id an earlier build kept from a broken answer: authenticate again instead.
        kvUID_.clear();
        Logger::Error("The stored KVUID is not a usable id; it is ignored", TAG);
    }

    const bool supported =
        facts.RequestAdvertisingId([this, callback](const Engine::AdvertisingIdAnswer& answer) {
            OnAdvertisingId(answer.advertisingId, answer.trackingEnabled, answer.error, callback);
        });
    osVersion_ = facts.OperatingSystem();
    platform_ = kPlatformName;
    if (!supported) {
        limitedAdTrackingInteger_ = 1;
        advertisingID_ = kUnknownAdvertisingId;
        if (callback) {
            callback();
        }
    }
}

void DeviceInfo::OnAdvertisingId(const std::string& advertisingId, bool trackingEnabled,
                                 const std::string& error, const std::function<void()>& callback) {
    // An error is only logged: the values that came with it are kept and the callback still runs,
    // so a caller waiting on Init goes on.
    advertisingID_ = advertisingId;
    limitedAdTrackingInteger_ = trackingEnabled ? 0 : 1;
    if (!error.empty()) {
        Logger::Error("[DeviceInfo]advertisingID error: " + error);
    }
    if (callback) {
        callback();
    }
}

const std::string& DeviceInfo::Country() {
    if (country_.empty()) {
        country_ = AskCountry("[DeviceInfo-country]");
    }
    return country_;
}

std::string DeviceInfo::AskCountry(std::string_view tag) {
    try {
        return UpperCase(KavoraSDK::GetCountryCode());
    } catch (const std::exception& error) {
        Logger::Error(error.what(), tag);
        return {};
    }
}

bool DeviceInfo::IsUsableId(std::string_view id) {
    if (id.empty() || id == "null" || !Utf8::IsValid(id)) {
        return false;
    }
    for (std::size_t i = 0; i < id.size(); ++i) {
        const auto byte = static_cast<unsigned char>(id[i]);
        const auto next = i + 1 < id.size() ? static_cast<unsigned char>(id[i + 1]) : 0;
        const auto third = i + 2 < id.size() ? static_cast<unsigned char>(id[i + 2]) : 0;
        const bool c0OrDelete = byte < 0x20 || byte == 0x7F;
        // In UTF-8 the C1 controls U+0080 to U+009F are the bytes C2 80 to C2 9F. The text has
        // already passed the UTF-8 check, so C2 can only be a first byte here, never a
        // continuation byte.
        const bool c1 = byte == 0xC2 && next >= 0x80 && next <= 0x9F;
        // U+2028 is encoded as E2 80 A8 and U+2029 as E2 80 A9.
        const bool lineOrParagraphSeparator =
            byte == 0xE2 && next == 0x80 && (third == 0xA8 || third == 0xA9);
        if (c0OrDelete || c1 || lineOrParagraphSeparator) {
            return false;
        }
    }
    return true;
}

// Both parameters are taken by value so that the coroutine frame owns them: the caller's objects
// may be gone when the task resumes after co_await.
Engine::Task DeviceInfo::RequestingKVUID(GameInfo gameInfo, std::function<void(std::string)> callback) {
    if (*isRequestingKVUID_) {
        co_return;
    }
    // Made only after the check above: the early return must not run a destructor that clears the
    // flag of the task still running.
    const RequestingScope requesting(isRequestingKVUID_);

    const std::string url = Utils::BackendUrl(gameInfo, gameInfo.playerAuthAPI);
    // Empties the field itself, not just the request's copy. After an Init without advertising id
    // support the flag is 1 and the id is "UNKNOWN", so the request carries "" instead.
    if (limitedAdTrackingInteger_ != 0) {
        advertisingID_.clear();
    }
    Engine::World* world = Engine::World::Current();
    AuthenInfo info;
    info.advertisingId = advertisingID_;
    info.developerDeviceId = developerDeviceID_;
    info.bundleId = world != nullptr ? world->Identity().packageId : std::string();
    info.platform = platform_;
    info.country = country_;
    info.device = deviceModel_;
    info.osVersion = osVersion_;
    info.kvUid = kvUID_;
    info.facebookId = "";

    Engine::HttpRequest request =
        Utils::GetRequest(url, "POST", gameInfo.kavoraToken, Utils::GetBodyRawFromSerializeClass(info),
                          Utils::kDefaultTimeoutSeconds);
    Utils::Send(request);
    co_await request;

    // A reply that is neither an error nor status 200 matches no branch: the id stays as it was
    // and the callback still receives it.
    if (request.IsHttpError() || request.IsNetworkError()) {
        Logger::Error(std::to_string(request.StatusCode()) +
                      " - Authen Error with message: " + request.Error());
    } else if (request.StatusCode() == 200) {
        // The whole answer, as it came; the log escapes control characters, so it stays one line.
        const std::string body = request.Text();
        Logger::Error(std::to_string(request.StatusCode()) + "Authen response - Message: " + body);
        ReadAuthenAnswer(body);
    }

    if (callback) {
        // The requesting flag is still set while the callback runs. A std::exception from the
        // callback is logged and does not leave the task.
        try {
            callback(kvUID_);
        } catch (const std::exception& error) {
            Logger::Error(error.what());
        }
    }
}

void DeviceInfo::ReadAuthenAnswer(const std::string& body) {
    // Many servers end a body with a line break: white space around the answer, and at the end of
    // the id, is no part of the id. A space after the colon still is.
    const std::string_view answer = WithoutWhiteSpaceAround(body);
    // For example, {"kvuid":"ab12"} becomes kvuid:ab12 here, which then splits into "kvuid" and
    // "ab12".
    std::string text;
    text.reserve(answer.size());
    for (const char c : answer) {
        if (c != '{' && c != '}' && c != '"') {
            text += c;
        }
    }
    const std::vector<std::string> pieces = SplitAtColons(text);
    if (LowerCase(pieces[0]) != "kvuid") {
        // Clears the field only. The stored setting is not touched, so a later run's Init reads
        // whatever id was kept before.
        kvUID_.clear();
        return;
    }
    if (pieces.size() < 2) {
        kvUID_.clear();
        Logger::Error("Authen response: the key kvuid is not followed by an id");
        return;
    }
    const std::string_view id = WithoutTrailingWhiteSpace(pieces[1]);
    if (!IsUsableId(id)) {
        kvUID_.clear();
        Logger::Error("Authen response: the id is empty, null or holds control characters; it is not kept");
        return;
    }
    kvUID_ = id;
    OfflineData::SetString(SaveString::KVUID, kvUID_);
}

}  // namespace Kavora

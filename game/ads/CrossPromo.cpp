// The cross-promotion of the publisher's other games: the promotions fetched, filtered and cached,
// shown in rotation on the tiles, their impressions and clicks tracked.
//
// Sections:
//   the default promotion   the promotion built into the package, the stand-in when none is ready
//   the fetch               the backend's answer, games not installed, pictures downloaded and cached
//   tiles                   the rotation over promotions with a picture; what a tile shows
//   tracking and the store  impression and click events, pings to the promotion's links, store pages

#include "game/ads/CrossPromo.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <utility>

#include "engine/core/World.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/core/tasks/Waits.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/Url.h"
#include "engine/platform/Platform.h"
#include "engine/render/Texture.h"
#include "engine/scene/AssetStore.h"
#include "game/ads/CrossPromoButton.h"
#include "game/ads/CrossPromoRequest.h"
#include "game/ads/StoreLink.h"
#include "game/ads/ToFileDownloadHandler.h"
#include "game/sdk/DeviceInfo.h"
#include "game/sdk/KavoraSDK.h"
#include "game/sdk/Logger.h"
#include "game/sdk/OfflineData.h"
#include "game/sdk/Utils.h"
#include "game/sdk/json/JsonHelper.h"
#include "game/sdk/tracking/EventsDef.h"
#include "game/sdk/tracking/TrackingManager.h"

namespace Kavora {
namespace {

// Gate for links that come out of the backend's answer: picture downloads and tracking pings are
// requested only after it. A link with another scheme, such as file or ftp, is refused.
bool IsWebLink(std::string_view link) {
    const std::string scheme = Engine::Url::Scheme(link);
    return scheme == "http" || scheme == "https";
}

// Holds a tracking ping until it has its answer (releasing it earlier would cancel it); the
// answer itself is not read.
Engine::Task Ping(std::string link, std::shared_ptr<std::size_t> inFlight) {
    // Counts the ping while the coroutine's body is alive. The destructor lowers the count on
    // every way out, also when the task is destroyed while it waits, and the shared pointer keeps
    // the counter valid even if the component goes first.
    struct Counted {
        std::shared_ptr<std::size_t> count;
        explicit Counted(std::shared_ptr<std::size_t> c) : count(std::move(c)) { ++*count; }
        ~Counted() { --*count; }
        Counted(const Counted&) = delete;
        Counted& operator=(const Counted&) = delete;
    } counted(std::move(inFlight));
    Engine::HttpRequest request(std::move(link), "GET");
    request.SetTimeout(CrossPromo::kLinkTimeoutSeconds);
    Utils::Send(request);
    co_await request;
}

}  // namespace

void CrossPromo::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<CrossPromo, Engine::Component>("CrossPromo")
        .Method("OnCrossPromoTap", &CrossPromo::OnCrossPromoTap)
        .Method("OpenStore", &CrossPromo::OpenStore)
        .Method("DisposeCPData", &CrossPromo::DisposeCPData);
}

// ---- the default promotion ----

Engine::Task CrossPromo::LoadDefaultData() {
    // An empty text leaves the response unset, and HasDefaultCrossPromo then stays false. The
    // lambda is a local of the coroutine, so it and its captured `this` last across the wait that
    // uses it.
    const auto readDescription = [this](std::string text) {
        if (!text.empty()) {
            defaultData_.response = CrossPromoResponse::FromJsonText(text);
        }
    };
    co_await Utils::GetStreamingAssetText(std::string(DEFAULT_DATA_PATH), readDescription);
    co_await Engine::NextFrame();
    // The built-in picture is the build's own, checked when it was made: a world that draws
    // nothing does not decode it.
    const bool decodedOnUse = Engine::AssetStore::Of(GetWorld()).PicturesDecodedOnUse();
    const auto readPicture = [this, decodedOnUse](std::vector<std::uint8_t> bytes) {
        if (!bytes.empty()) {
            defaultData_.texture = DecodePicture(bytes, DEFAULT_IMAGE_PATH, decodedOnUse);
            if (defaultData_.texture != nullptr) {
                defaultData_.textureSize = {static_cast<float>(defaultData_.texture->Width()),
                                            static_cast<float>(defaultData_.texture->Height())};
            }
        }
    };
    co_await Utils::GetStreamingAssetData(std::string(DEFAULT_IMAGE_PATH), readPicture);
    co_await Engine::NextFrame();
    // Runs after both reads, when the picture and its size are as complete as they will get.
    defaultData_.UpdateImageInfo();
}

bool CrossPromo::HasDefaultCrossPromo() const {
    return defaultData_.texture != nullptr && defaultData_.response.has_value();
}

// ---- the fetch ----

void CrossPromo::CheckCrossPromoLink(const GameInfo& gameInfo) {
    // One check at a time: a call made while another runs is dropped, not queued. Two running
    // together would fill the same list and write the same cache files.
    if (IsChecking()) {
        return;
    }
    checkingTask_ = StartTask(CheckingCrossPromoURL(gameInfo));
}

// Takes the game info by value, because the coroutine goes on over many frames after the caller's
// reference may have ended. The result is cpData_, filled one promotion at a time, so tiles can
// ask for content while it is still growing.
Engine::Task CrossPromo::CheckingCrossPromoURL(GameInfo gameInfo) {
    const std::string url = Utils::BackendUrl(gameInfo, PROMO_API);
    DeviceInfo& device = DeviceInfo::Instance();
    const CrossPromoRequest body{device.KVUID(), device.Platform(), GetWorld().Identity().packageId};
    Engine::HttpRequest request = Utils::GetRequest(
        url, "POST", gameInfo.kavoraToken, Utils::GetBodyRawFromSerializeClass(body), kFetchTimeoutSeconds);
    Utils::Send(request);
    co_await request;

    // An answer that decodes is stored as its raw text, so that a later run without a connection
    // can put it through the same decoder. One that arrives with status 200 but does not decode
    // also clears the stored text, which leaves the fallback below nothing to read.
    if (request.IsNetworkError() || request.IsHttpError()) {
        Logger::Error("Error: " + request.Error(), TAG);
    } else if (request.StatusCode() == 200) {
        const std::string text = request.Text();
        if (DecodeResponses(text)) {
            OfflineData::SetString(PROMO_SAVE, text);
        } else {
            OfflineData::ClearKey(PROMO_SAVE);
        }
    }
    // Fallback to the stored answer, used only when no decoded list is held. Stored text that
    // fails to decode is removed, so it is not tried again on the next check.
    if (!cpResponses_) {
        const std::string stored = OfflineData::GetString(PROMO_SAVE, "");
        if (!stored.empty() && !DecodeResponses(stored)) {
            OfflineData::ClearKey(PROMO_SAVE);
        }
    }

    // The old promotions go before the new ones are added, since the loop below appends and relies
    // on entry i having index i. Until the first new picture is in, tiles get the built-in
    // promotion or hide.
    DisposeCPData();
    if (cpResponses_) {
        const std::size_t kept = FilterInstalled();
        std::shared_ptr<std::vector<std::uint8_t>> buffer;
        for (std::size_t i = 0; i < kept; ++i) {
            const int index = static_cast<int>(i);
            CrossPromoData& data = cpData_.emplace_back();
            data.response = (*cpResponses_)[i];
            // A copy of the link, not a reference into the entry: the waits below give other code
            // a chance to change cpData_, and PreloadingImage looks the entry up again by its
            // index.
            const std::string imageLink = data.response->imageLink;
            if (imageLink.empty()) {
                PreloadingImage(index);
                co_await Engine::NextFrame();
                continue;
            }
            // Allocated for the first picture that has a link and passed to each later download.
            // Sharing it works because every download is awaited before the next begins.
            if (buffer == nullptr) {
                buffer = std::make_shared<std::vector<std::uint8_t>>(kDownloadBufferBytes);
            }
            co_await DownloadingPromoAsset(imageLink, buffer, index);
            co_await Engine::NextFrame();
            PreloadingImage(index);
            co_await Engine::NextFrame();
        }
    }
    checkingTask_.reset();
}

// Replaces cpResponses_ with the decoded list and returns true. On failure it logs, drops the list
// held so far and returns false. The size test sits inside the try so that an oversized answer
// takes the same path as a malformed one; a text of exactly the maximum size still passes.
bool CrossPromo::DecodeResponses(const std::string& text) {
    try {
        if (text.size() > kMaximumAnswerBytes) {
            throw std::length_error("the promotion answer of " + std::to_string(text.size()) +
                                    " bytes is larger than " + std::to_string(kMaximumAnswerBytes));
        }
        cpResponses_ = JsonHelper::getJsonArray<CrossPromoResponse>(text);
        return true;
    } catch (const std::exception& error) {
        Logger::Important(error.what(), EXCEPTION_TAG);
        cpResponses_.reset();
        return false;
    }
}

// Moves the promotions of games not installed to the front, in their order, and returns how many
// there are. For A (installed), B, C it copies B to 0 and C to 1 and returns 2; the list keeps its
// length, so only the first 2 entries may be used.
std::size_t CrossPromo::FilterInstalled() {
    std::vector<CrossPromoResponse>& responses = *cpResponses_;
    std::size_t kept = 0;
    // The limit counts kept promotions, so an installed game does not use up a place.
    for (std::size_t i = 0; i < responses.size() && kept < kMaximumPromotions; ++i) {
        bool installed = false;
        try {
            installed = KavoraSDK::IsAppInstalled(responses[i].bundleId);
        } catch (const std::exception& error) {
            // Without an answer the promotion stays: showing an installed game does no harm.
            Logger::Error("Cannot tell whether " + responses[i].bundleId + " is installed: " + error.what(),
                          TAG);
        }
        if (!installed) {
            if (kept != i) {
                responses[kept] = responses[i];
            }
            ++kept;
        }
    }
    return kept;
}

Engine::Task CrossPromo::DownloadingPromoAsset(std::string URL,
                                               std::shared_ptr<std::vector<std::uint8_t>> buffer, int index) {
    const std::filesystem::path target = GetDirectoryPath() / CacheFileName(index);
    if (!IsWebLink(URL)) {
        // Handled as a download that failed: the position's old picture goes as well.
        Logger::Error(
            "Error: the picture link of position " + std::to_string(index) + " is not http or https", TAG);
        std::error_code ignored;
        std::filesystem::remove(target, ignored);
        co_return;
    }
    Engine::HttpRequest request(std::move(URL), "GET");
    request.SetTimeout(kLinkTimeoutSeconds);
    request.SetDownloadHandler(
        std::make_unique<ToFileDownloadHandler>(std::move(buffer), target, kMaximumPictureBytes));
    Utils::Send(request);
    // The request is a local of this coroutine, so the loop also keeps it alive until it is done.
    while (!request.IsDone()) {
        co_await Engine::NextFrame();
    }
    if (request.IsNetworkError() || request.IsHttpError()) {
        Logger::Error(request.Error(), TAG);
        // The cast gives null when the request has no handler of this type; the target file is
        // then removed directly.
        if (auto* handler = dynamic_cast<ToFileDownloadHandler*>(request.GetDownloadHandler())) {
            handler->Cancel();
        } else {
            std::error_code ignored;
            std::filesystem::remove(target, ignored);
        }
    }
}

// Decodes the cached file of a position into its entry. A missing file is an ordinary case, as
// after a failed download, and returns silently. Other problems end in the catch below, so one bad
// picture does not stop the fetch; its entry stays without a texture and the rotation passes over
// it.
void CrossPromo::PreloadingImage(int index) {
    try {
        const std::filesystem::path file = GetDirectoryPath() / CacheFileName(index);
        std::error_code error;
        if (!std::filesystem::is_regular_file(file, error)) {
            return;
        }
        const std::uintmax_t size = std::filesystem::file_size(file, error);
        if (error) {
            throw std::filesystem::filesystem_error("Cannot read the cached picture", file, error);
        }
        // Checked before reading, so an oversized file is never brought into memory.
        if (size > kMaximumPictureBytes) {
            throw std::length_error("The cached picture " + CacheFileName(index) + " is larger than " +
                                    std::to_string(kMaximumPictureBytes) + " bytes");
        }
        // The checked access matters: if the entry has gone in the meantime, at() throws and the
        // catch logs it, where operator[] would write out of bounds.
        CrossPromoData& data = cpData_.at(static_cast<std::size_t>(index));
        data.texture = DecodePicture(Utils::ReadWholeFile(file), CacheFileName(index));
        data.UpdateImageInfo();
    } catch (const std::exception& error) {
        Logger::Important(error.what(), EXCEPTION_TAG);
    }
}

// Returns null on any failure, after logging it under the name in `what`. Callers pass that null
// on as a missing texture, which HasTexture and HasDefaultCrossPromo test for.
std::shared_ptr<Engine::Texture> CrossPromo::DecodePicture(const std::vector<std::uint8_t>& bytes,
                                                           std::string_view what, bool decodedOnUse) {
    if (bytes.size() > kMaximumPictureBytes) {
        Logger::Important(
            std::string(what) + " is larger than " + std::to_string(kMaximumPictureBytes) + " bytes",
            EXCEPTION_TAG);
        return nullptr;
    }
    std::string error;
    std::shared_ptr<Engine::Texture> texture =
        decodedOnUse ? Engine::Texture::DecodeOnUse(bytes, &error, kMaximumPictureSide)
                     : Engine::Texture::Decode(bytes, &error, kMaximumPictureSide);
    if (texture == nullptr) {
        Logger::Important(std::string(what) + ": " + error, EXCEPTION_TAG);
    }
    return texture;
}

// Disposes of each entry before the list is emptied. The decoded answer and the built-in promotion
// stay, so tiles updated afterwards fall back to the latter.
void CrossPromo::DisposeCPData() {
    for (CrossPromoData& data : cpData_) {
        data.Dispose();
    }
    cpData_.clear();
}

// Creates the directory on every call, which does nothing when it exists. A failure to create it
// is only logged.
std::filesystem::path CrossPromo::GetDirectoryPath() {
    std::filesystem::path path;
    try {
        path = Utils::PersistentPath(PROMO_DIR);
        std::filesystem::create_directories(path);
    } catch (const std::exception& error) {
        Logger::Error(error.what(), TAG);
    }
    return path;
}

// Position 0 has no number in its name and position 2 has a 2 before the extension. A file belongs
// to a position, not to a promotion, so a new list overwrites the pictures of the one before.
std::string CrossPromo::CacheFileName(int index) {
    std::string name(PROMO_DATA_NAME);
    if (index != 0) {
        name += std::to_string(index);
    }
    return name + std::string(PROMO_DATA_EXT);
}

// ---- tiles ----

void CrossPromo::UpdateButton(CrossPromoButton& button) {
    const int n = static_cast<int>(cpData_.size());
    if (n > 0) {
        // Brings the cursor back into range when the list has become shorter: 4 with 3 promotions
        // becomes 1.
        crossPromoIndex_ %= n;
        const int start = crossPromoIndex_;
        // Looks at each position at most once, wrapping at the end. With 3 promotions, a start at
        // 1 and a picture only at 0, it visits 1, 2 and 0. With no picture at all it breaks off
        // before it is back at the start, so the test after the loop is needed.
        while (!HasTexture(crossPromoIndex_)) {
            const int next = (crossPromoIndex_ + 1) % n;
            if (next == start) {
                break;
            }
            crossPromoIndex_ = next;
        }
        if (HasTexture(crossPromoIndex_)) {
            const int shown = crossPromoIndex_;
            SendImpressionEvent(shown);
            button.SetContent(shown);
            // The next tile to ask starts one further on, which gives tiles updated in a row
            // different promotions when several have pictures.
            crossPromoIndex_ = (shown + 1) % n;
            return;
        }
    }
    if (HasDefaultCrossPromo()) {
        // -1 stands for the built-in promotion throughout this class. No impression is sent for
        // it.
        button.SetContent(-1);
    } else {
        button.Hide();
    }
}

bool CrossPromo::HasTexture(int index) const {
    return index >= 0 && index < static_cast<int>(cpData_.size()) &&
           cpData_[static_cast<std::size_t>(index)].texture != nullptr;
}

// A tile may hold an index from an earlier, longer list, so the index is clamped, not rejected: 4
// with 2 promotions reads entry 1. Null when there are no promotions.
std::shared_ptr<Engine::Texture> CrossPromo::GetTexture(int index) const {
    if (index == -1) {
        return defaultData_.texture;
    }
    if (cpData_.empty()) {
        return nullptr;
    }
    return cpData_[static_cast<std::size_t>(Clamped(index))].texture;
}

Engine::Vector2 CrossPromo::GetGridSize(int index) const {
    if (index == -1) {
        return defaultData_.gridSize;
    }
    if (cpData_.empty()) {
        return {};
    }
    return cpData_[static_cast<std::size_t>(Clamped(index))].gridSize;
}

std::string CrossPromo::GetGameName(int index) const {
    const CrossPromoData* data = nullptr;
    if (index == -1) {
        data = &defaultData_;
    } else if (!cpData_.empty()) {
        data = &cpData_[static_cast<std::size_t>(Clamped(index))];
    }
    return data != nullptr && data->response ? data->response->name : std::string();
}

// Needs a non-empty cpData_: with no entries the upper bound would be -1, below the lower one, and
// std::clamp is undefined for that. Callers test for empty first.
int CrossPromo::Clamped(int index) const {
    return std::clamp(index, 0, static_cast<int>(cpData_.size()) - 1);
}

// ---- tracking and the store ----

void CrossPromo::OnCrossPromoTap(int index) {
    // The click is reported before the store page opens, as opening it may take the player out of
    // the game.
    SendClickEvent(index);
    OpenStore(index);
}

void CrossPromo::SendImpressionEvent(int index) {
    SendEvent(index, SDK::EventsDef::IMPRESSION_CROSS_PROMO, true);
}

void CrossPromo::SendClickEvent(int index) {
    SendEvent(index, SDK::EventsDef::CLICKED_CROSS_PROMO, false);
}

// Reports twice: an analytics event with the campaign id, and a ping to the promotion's own link
// for this kind of event. The built-in promotion is not tracked. Without a tracking manager the
// ping still goes out.
void CrossPromo::SendEvent(int index, std::string_view eventName, bool impression) {
    if (index == -1 || cpData_.empty()) {
        return;
    }
    const CrossPromoData& data = cpData_[static_cast<std::size_t>(Clamped(index))];
    if (!data.response) {
        return;
    }
    if (SDK::TrackingManager* tracking = SDK::TrackingManager::Instance()) {
        tracking->SendEvent(eventName, data.response->campaignId);
    }
    if (cpResponses_) {
        SendRequest(impression ? data.response->impressionLink : data.response->clickedLink);
    }
}

void CrossPromo::SendRequest(const std::string& link) {
    // An empty link means the promotion has no ping of this kind, so nothing is logged.
    if (link.empty()) {
        return;
    }
    if (!IsWebLink(link)) {
        Logger::Error("A tracking link that is not http or https is not requested", TAG);
        return;
    }
    // Not awaited: the caller goes on at once, and the task holds its own copy of the link.
    StartTask(Ping(link, pingsInFlight_));
}

// Unlike the tracking, this works for the built-in promotion too, through index -1.
void CrossPromo::OpenStore(int index) {
    const CrossPromoData* data = nullptr;
    if (index == -1) {
        data = &defaultData_;
    } else if (!cpData_.empty()) {
        data = &cpData_[static_cast<std::size_t>(Clamped(index))];
    }
    if (data == nullptr || !data->response) {
        return;
    }
    const CrossPromoResponse& response = *data->response;
    // No value means the bundle id was not accepted as a package name, and the tap then opens
    // nothing.
    const std::optional<std::string> url = StoreLink::StoreUrl(response.bundleId, response.campaignId);
    if (!url) {
        Logger::Error("The promoted game's package name is not one; no store page is opened", TAG);
        return;
    }
    // Only logs, since the store page still opens. An empty campaign id is an ordinary case and
    // passes without a message.
    if (!response.campaignId.empty() && !StoreLink::IsCampaignId(response.campaignId)) {
        Logger::Important(
            "The campaign id holds characters a referrer cannot; the store page opens without it", TAG);
    }
    OpenURL(*url);
}

void CrossPromo::OpenURL(const std::string& url) {
    Engine::Platform::Of(GetWorld()).Urls().Open(url);
}

}  // namespace Kavora

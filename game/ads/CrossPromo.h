#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math/Vector2.h"
#include "engine/core/tasks/Task.h"
#include "engine/core/tasks/TaskHandle.h"
#include "engine/net/NetFwd.h"
#include "engine/render/RenderFwd.h"
#include "game/ads/CrossPromoData.h"
#include "game/ads/CrossPromoResponse.h"
#include "game/sdk/GameInfo.h"
#include "game/sdk/singletons/SingletonPersistent.h"

namespace Kavora {

class CrossPromoButton;

// Promotes the publisher's other games. Once per run it asks the backend which games to promote
// (the answer is kept under "promo_save_v2" for offline launches), drops those installed on the
// device, downloads each remaining picture into the cache folder "CrossPromoData" (one file per
// display position) and decodes it; a promotion built into the package ("cp_def.bin",
// "cp_def_img.bin") stands in when none is ready. Tiles (CrossPromoButton) ask for content when
// they start and get the loaded promotions in rotation; impressions and clicks are tracked and
// pinged to the promotion's links, and a tap opens the game's store page.
//
// Display positions are 0 … n−1, or −1 for the built-in default; other positions are clamped into
// 0 … n−1. A persistent singleton placed in the boot scene: the boot runs LoadDefaultData and,
// once the device knows its backend identity, CheckCrossPromoLink.
//
// What comes from the network is bounded: an answer of at most 256 KiB and 16 promotions,
// pictures of at most 8 MiB and 4096 pixels a side, links followed only when http or https,
// store URLs built only from a package name and a plain campaign id.
class CrossPromo final : public Utilities::SingletonPersistent<CrossPromo> {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    static constexpr std::string_view TAG = "[CrossPromo]";
    // The tag of caught decoding and file failures.
    static constexpr std::string_view EXCEPTION_TAG = "[CROSSPROMOTE]";
    static constexpr std::string_view PROMO_API = "player/promo/fetch/v2";
    static constexpr std::string_view PROMO_DIR = "CrossPromoData";
    static constexpr std::string_view PROMO_DATA_NAME = "data";
    static constexpr std::string_view PROMO_DATA_EXT = ".bin";
    static constexpr std::string_view PROMO_SAVE = "promo_save_v2";
    static constexpr std::string_view DEFAULT_DATA_PATH = "cp_def.bin";
    static constexpr std::string_view DEFAULT_IMAGE_PATH = "cp_def_img.bin";

    static constexpr int kFetchTimeoutSeconds = 5;
    static constexpr double kLinkTimeoutSeconds = 30.0;  // picture downloads and tracking pings
    static constexpr std::size_t kDownloadBufferBytes = 65536;
    static constexpr std::uint64_t kMaximumPictureBytes = std::uint64_t{8} * 1024 * 1024;
    static constexpr int kMaximumPictureSide = 4096;
    static constexpr std::size_t kMaximumAnswerBytes = 256 * 1024;
    static constexpr std::size_t kMaximumPromotions = 16;

    // Task: reads the built-in default promotion (description, then picture, a frame apart).
    Engine::Task LoadDefaultData();
    // Starts the fetch unless one is running.
    void CheckCrossPromoLink(const GameInfo& gameInfo);
    // Fills the tile with the next promotion that has a picture (counting an impression), else
    // with the default, else hides it.
    void UpdateButton(CrossPromoButton& button);

    bool HasDefaultCrossPromo() const;
    bool HasCrossPromo() const { return !cpData_.empty(); }
    // False outside 0 … n−1.
    bool HasTexture(int index) const;
    std::shared_ptr<Engine::Texture> GetTexture(int index) const;
    // Columns and rows of the position's sheet; (0, 0) when there is no promotion.
    Engine::Vector2 GetGridSize(int index) const;
    std::string GetGameName(int index) const;

    // A tap on a tile: the click, then the store page.
    void OnCrossPromoTap(int index);
    // Tracks the event with the campaign id and pings the promotion's link; nothing for the
    // default promotion or when there is no promotion.
    void SendImpressionEvent(int index);
    void SendClickEvent(int index);
    // Opens the store page of the position's game (the default's for −1).
    void OpenStore(int index);
    // Lets every promotion go.
    void DisposeCPData();

    // The cache folder, created when missing (a failure is logged; the path is returned anyway).
    static std::filesystem::path GetDirectoryPath();
    // data.bin for position 0, then data1.bin, data2.bin ...
    static std::string CacheFileName(int index);

    // Read by tests and tools.
    const std::optional<std::vector<CrossPromoResponse>>& CpResponses() const { return cpResponses_; }
    const std::vector<CrossPromoData>& CpData() const { return cpData_; }
    const CrossPromoData& DefaultData() const { return defaultData_; }
    int CrossPromoIndex() const { return crossPromoIndex_; }
    bool IsChecking() const { return checkingTask_ && checkingTask_->IsRunning(); }
    // Tracking pings sent and not finished yet.
    std::size_t PingsInFlight() const { return *pingsInFlight_; }

private:
    Engine::Task CheckingCrossPromoURL(GameInfo gameInfo);
    // Reads the answer text into cpResponses_; false (logged) when it is too large or does not
    // decode.
    bool DecodeResponses(const std::string& text);
    // Keeps the promotions whose game is not installed, moved to the front; their count.
    std::size_t FilterInstalled();
    Engine::Task DownloadingPromoAsset(std::string URL, std::shared_ptr<std::vector<std::uint8_t>> buffer,
                                       int index);
    void PreloadingImage(int index);
    // The picture's texture, or none (logged) for bytes too large or that do not decode. Decoded
    // on use, only the header is read now (for pictures of the build, in worlds that draw nothing).
    static std::shared_ptr<Engine::Texture> DecodePicture(const std::vector<std::uint8_t>& bytes,
                                                          std::string_view what, bool decodedOnUse = false);
    void SendEvent(int index, std::string_view eventName, bool impression);
    void SendRequest(const std::string& link);
    void OpenURL(const std::string& url);
    int Clamped(int index) const;

    std::optional<std::vector<CrossPromoResponse>> cpResponses_;
    std::vector<CrossPromoData> cpData_;
    int crossPromoIndex_ = 0;
    std::optional<Engine::TaskHandle> checkingTask_;
    CrossPromoData defaultData_;
    std::shared_ptr<std::size_t> pingsInFlight_ = std::make_shared<std::size_t>(0);
};

}  // namespace Kavora

#pragma once

#include <string>
#include <utility>

namespace Engine {

// Something loaded by content path and shared by every scene for the whole run: textures,
// sprites, sound clips, texts, event channels, animation data, records. Referenced through
// std::shared_ptr; the asset store keeps each one loaded once.
class Asset {
public:
    Asset() = default;
    Asset(const Asset&) = default;
    Asset& operator=(const Asset&) = default;
    virtual ~Asset() = default;

    // The content path it was loaded from ("" for an asset made in code).
    const std::string& AssetPath() const { return assetPath_; }
    void SetAssetPath(std::string path) { assetPath_ = std::move(path); }

private:
    std::string assetPath_;
};

}  // namespace Engine

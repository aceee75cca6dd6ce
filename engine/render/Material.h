#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Asset.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Vector4.h"
#include "engine/render/Texture.h"

namespace Engine {

// How a renderer draws: a main texture and named vector and colour properties ("_Texture_ST":
// scale x, scale y, offset x, offset y of the texture coordinates). Shared by default; a
// renderer that changes its own copies it first (Instance()).
class Material : public Asset {
public:
    static constexpr std::string_view kTextureScaleOffset = "_Texture_ST";

    std::shared_ptr<Material> Instance() const { return std::make_shared<Material>(*this); }

    const std::shared_ptr<const Texture>& MainTexture() const { return mainTexture_; }
    void SetMainTexture(std::shared_ptr<const Texture> texture) { mainTexture_ = std::move(texture); }

    bool HasVector(std::string_view name) const { return vectors_.find(name) != vectors_.end(); }
    // An unset vector reads as (1, 1, 0, 0), the identity scale and offset.
    Vector4 GetVector(std::string_view name) const;
    void SetVector(std::string_view name, Vector4 value) { vectors_[std::string(name)] = value; }
    bool HasColor(std::string_view name) const { return colors_.find(name) != colors_.end(); }
    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, Color value) { colors_[std::string(name)] = value; }

private:
    std::shared_ptr<const Texture> mainTexture_;
    std::map<std::string, Vector4, std::less<>> vectors_;
    std::map<std::string, Color, std::less<>> colors_;
};

}  // namespace Engine

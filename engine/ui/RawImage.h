#pragma once

#include <memory>
#include <utility>

#include "engine/core/math/Vector4.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace Engine {

// A texture drawn in the element's rectangle through a material of its own, whose vector
// properties (such as "_Texture_ST": scale and offset of the texture coordinates) the drawer
// applies. When created it replaces the material it was given by a copy (or a new one), so
// changing its properties never changes another element.
class RawImage : public Graphic {
public:
    static void RegisterType(TypeRegistry& registry);

    std::shared_ptr<const Texture> texture;
    std::shared_ptr<Material> material;

    void SetTexture(std::shared_ptr<const Texture> value) { texture = std::move(value); }
    // Its material (made when it has none).
    Material& GetMaterial();
    // Uses this material as it is, without copying it.
    void SetMaterial(std::shared_ptr<Material> value) { material = std::move(value); }
    // The texture to draw: its own, else the material's main texture.
    std::shared_ptr<const Texture> ShownTexture() const;
    // The material's "_Texture_ST" (identity when unset).
    Vector4 TextureScaleOffset() const;

protected:
    void OnCreate() override;
};

}  // namespace Engine

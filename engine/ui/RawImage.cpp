/*
 * Settles which texture, material and texture coordinates a raw image is drawn with, falling back
 * to defaults when its texture or material is null.
 */
#include "engine/ui/RawImage.h"

#include "engine/core/reflection/TypeRegistry.h"

namespace Engine {

void RawImage::RegisterType(TypeRegistry& registry) {
    registry.Register<RawImage, Graphic>("RawImage")
        .Field("texture", &RawImage::texture)
        .Field("material", &RawImage::material);
}

void RawImage::OnCreate() {
    Graphic::OnCreate();
    material = material != nullptr ? material->Instance() : std::make_shared<Material>();
}

Material& RawImage::GetMaterial() {
    // The material can be null even after OnCreate, since SetMaterial accepts null.
    if (material == nullptr) {
        material = std::make_shared<Material>();
    }
    return *material;
}

std::shared_ptr<const Texture> RawImage::ShownTexture() const {
    // With neither a texture nor a material this returns null.
    if (texture != nullptr || material == nullptr) {
        return texture;
    }
    return material->MainTexture();
}

Vector4 RawImage::TextureScaleOffset() const {
    return material != nullptr ? material->GetVector(Material::kTextureScaleOffset)
                               : Vector4{1.0f, 1.0f, 0.0f, 0.0f};
}

}  // namespace Engine

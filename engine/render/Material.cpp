/*
 * Looks up a material's named vectors and colours, returning a neutral default for an unset name
 * without storing it.
 */
#include "engine/render/Material.h"

namespace Engine {

Vector4 Material::GetVector(std::string_view name) const {
    const auto found = vectors_.find(name);
    return found == vectors_.end() ? Vector4{1.0f, 1.0f, 0.0f, 0.0f} : found->second;
}

Color Material::GetColor(std::string_view name) const {
    const auto found = colors_.find(name);
    return found == colors_.end() ? Color::White() : found->second;
}

}  // namespace Engine

/*
 * Advances the texture offset in the raw image's material on each frame by speed times frame time;
 * without a raw image it does nothing.
 */
#include "app/demo/Scroller.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/ui/RawImage.h"

namespace Demo {
namespace {

// Kept within one repeat, so the offset never grows out of float precision.
float Wrapped(float value) {
    // Rounding down also brings negative values into range, so scrolling backwards works: 1.25
    // becomes 0.25, and -0.25 becomes 0.75.
    return value - std::floor(value);
}

}  // namespace

void Scroller::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<Scroller, Engine::Component>("Demo.Scroller").Field("speed", &Scroller::speed);
}

Scroller::~Scroller() = default;

void Scroller::OnFrame() {
    auto* image = GetComponent<Engine::RawImage>();
    if (image == nullptr) {
        return;
    }
    Engine::Material& material = image->GetMaterial();
    // The whole vector is read and written back because x and y hold the texture's scale, which
    // must stay as it is.
    Engine::Vector4 st = material.GetVector(Engine::Material::kTextureScaleOffset);
    const auto dt = static_cast<float>(GetWorld().GetTime().DeltaTime());
    st.z = Wrapped(st.z + speed.x * dt);
    st.w = Wrapped(st.w + speed.y * dt);
    material.SetVector(Engine::Material::kTextureScaleOffset, st);
}

}  // namespace Demo

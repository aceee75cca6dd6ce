/*
 * Registers the panel with the type registry as an Engine::Component and ties its handles to field
 * names equal to the member names. A new member needs its own Field line here to be known to the
 * registry, and changing a string changes the registered field name.
 */
#include "game/ads/NativeAdPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/TextLabel.h"

namespace Kavora {

void NativeAdPanel::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<NativeAdPanel, Engine::Component>("NativeAdPanel")
        .Field("canvasHolder", &NativeAdPanel::canvasHolder)
        .Field("advertiserName", &NativeAdPanel::advertiserName)
        .Field("socialContext", &NativeAdPanel::socialContext)
        .Field("body", &NativeAdPanel::body)
        .Field("sponsored", &NativeAdPanel::sponsored)
        .Field("mediaView", &NativeAdPanel::mediaView)
        .Field("iconImage", &NativeAdPanel::iconImage)
        .Field("callToActionButton", &NativeAdPanel::callToActionButton)
        .Field("adChoices", &NativeAdPanel::adChoices)
        .Field("uiCamera", &NativeAdPanel::uiCamera);
}

}  // namespace Kavora

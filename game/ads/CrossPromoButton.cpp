/*
 * Plays a promotion's sprite sheet on a UI image and passes taps on to CrossPromo. At start the
 * tile hands itself to CrossPromo::UpdateButton, or hides itself when there is no instance.
 * SetContent takes over the texture, name and grid of a position; OnFrame turns elapsed time into
 * a cell number and UpdateCrossPromoFrame turns that into a texture scale and offset. hasContent
 * gates both the animation and the taps, so they do nothing until SetContent has run and stop
 * again after Hide.
 */
#include "game/ads/CrossPromoButton.h"

#include <cmath>
#include <limits>
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/math/Vector4.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/core/time/Time.h"
#include "engine/render/Material.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/TextLabel.h"
#include "game/ads/CrossPromo.h"
#include "game/ads/NativeAdPanel.h"
#include "game/sdk/Logger.h"

namespace Kavora {
namespace {

// The nearest integer, halves to even; values beyond int32 are held at its ends.
std::int32_t NearestInt(float value) {
    // NaN compares false with both bounds below, so without this test it would reach the cast,
    // which is undefined for it.
    if (std::isnan(value)) {
        return 0;
    }
    const float rounded = std::nearbyint(value);
    if (rounded <= static_cast<float>(std::numeric_limits<std::int32_t>::min())) {
        return std::numeric_limits<std::int32_t>::min();
    }
    // As a float the int32 maximum rounds up to 2147483648, which no longer fits, hence >= and not
    // >: that value must not reach the cast.
    if (rounded >= static_cast<float>(std::numeric_limits<std::int32_t>::max())) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(rounded);
}

// An empty handle is skipped, so optional objects such as replacementObject can be passed
// unchecked.
void SetActive(const Engine::Handle<Engine::SceneObject>& object, bool active) {
    if (Engine::SceneObject* target = object.Get()) {
        target->SetActive(active);
    }
}

void FireTrigger(const Engine::Handle<Engine::Animator>& animator, const char* trigger) {
    if (Engine::Animator* target = animator.Get()) {
        target->SetTrigger(trigger);
    }
}

}  // namespace

void CrossPromoButton::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<CrossPromoButton, Engine::Component>("CrossPromoButton")
        .Field("GameName", &CrossPromoButton::GameName)
        .Field("image", &CrossPromoButton::image)
        .Field("animator", &CrossPromoButton::animator)
        .Field("index", &CrossPromoButton::index)
        .Field("normalPanel", &CrossPromoButton::normalPanel)
        .Field("nativeAdPanel", &CrossPromoButton::nativeAdPanel)
        .Field("replacementObject", &CrossPromoButton::replacementObject)
        .Method("SetContent", &CrossPromoButton::SetContent)
        .Method("Hide", &CrossPromoButton::Hide)
        .Method("UpdateCrossPromoFrame", &CrossPromoButton::UpdateCrossPromoFrame)
        .Method("OnButtonPressed", &CrossPromoButton::OnButtonPressed);
}

void CrossPromoButton::OnCreate() {
    // Each tile animates its own frame, so it draws through a material of its own.
    if (Engine::RawImage* raw = image.Get()) {
        raw->SetMaterial(raw->material != nullptr ? raw->material->Instance()
                                                  : std::make_shared<Engine::Material>());
    }
}

void CrossPromoButton::OnStart() {
    CrossPromo* crossPromo = CrossPromo::Instance();
    if (crossPromo == nullptr) {
        Logger::Error("There is no CrossPromo to fill the tile; it is hidden", CrossPromo::TAG, this);
        Hide();
        return;
    }
    crossPromo->UpdateButton(*this);
}

void CrossPromoButton::SetContent(std::int32_t promotionIndex) {
    Object().SetActive(true);
    SetActive(replacementObject, false);
    if (NativeAdPanel* panel = nativeAdPanel.Get()) {
        panel->Object().SetActive(false);
    }
    SetActive(normalPanel, true);

    index = promotionIndex;
    const CrossPromo* crossPromo = CrossPromo::Instance();
    if (Engine::RawImage* raw = image.Get()) {
        raw->SetTexture(crossPromo != nullptr ? crossPromo->GetTexture(index) : nullptr);
    }
    if (Engine::TextLabel* label = GameName.Get()) {
        label->SetText(crossPromo != nullptr ? crossPromo->GetGameName(index) : std::string());
    }

    const Engine::Vector2 grid = crossPromo != nullptr ? crossPromo->GetGridSize(index) : Engine::Vector2{};
    // The grid may be fractional and is rounded to whole cells: 2.5 columns become 2, 3.5 become
    // 4. Without a CrossPromo both counts are 0 and the scale stays 1, which shows the whole
    // picture.
    crossPromoRow = NearestInt(grid.y);
    crossPromoCol = NearestInt(grid.x);
    if (crossPromoRow <= 0 || crossPromoCol <= 0) {
        crossPromoScale = {1.0f, 1.0f};
    } else {
        crossPromoScale = {1.0f / static_cast<float>(crossPromoCol),
                           1.0f / static_cast<float>(crossPromoRow)};
    }

    // Rewound before the redraw below, as a frame number left from earlier content could lie
    // outside the new grid.
    crossPromoTime = 0.0f;
    crossPromoFrame = 0;
    hasContent = true;
    UpdateCrossPromoFrame();
    FireTrigger(animator, "show");
}

void CrossPromoButton::UpdateCrossPromoFrame() {
    Engine::RawImage* raw = image.Get();
    if (raw == nullptr) {
        return;
    }
    Engine::Vector4 scaleOffset{1.0f, 1.0f, 0.0f, 0.0f};
    if (crossPromoCol > 0 && crossPromoRow > 0) {
        const std::int32_t column = crossPromoFrame % crossPromoCol;
        const std::int32_t rowFromTop = crossPromoFrame / crossPromoCol;
        // Frames count rows from the top while the offset grows from the bottom, so the row is
        // flipped. With 4 columns and 2 rows, frame 1 gives the offset (0.25, 0.5) and frame 5, in
        // the second row, gives (0.25, 0).
        scaleOffset = {crossPromoScale.x, crossPromoScale.y, crossPromoScale.x * static_cast<float>(column),
                       crossPromoScale.y * static_cast<float>(crossPromoRow - 1 - rowFromTop)};
    }
    raw->GetMaterial().SetVector(Engine::Material::kTextureScaleOffset, scaleOffset);
}

void CrossPromoButton::OnFrame() {
    if (!hasContent || index == NATIVE_AD_INDEX) {
        return;
    }
    const std::int32_t shown = crossPromoFrame;
    crossPromoTime += static_cast<float>(GetWorld().GetTime().DeltaTime());
    // A long frame can advance several cells, and the remainder carries over: 0.12 s from zero
    // advances two and leaves about 0.02 s.
    while (crossPromoTime > CROSS_PROMO_FRAME_TIME) {
        crossPromoTime -= CROSS_PROMO_FRAME_TIME;
        ++crossPromoFrame;
    }
    // Multiplied in 64 bits, since each count can be as large as the int32 maximum. The remainder
    // loops the animation: with 8 cells, frame 8 becomes 0.
    const std::int64_t cells = static_cast<std::int64_t>(crossPromoRow) * crossPromoCol;
    crossPromoFrame = cells > 0 ? static_cast<std::int32_t>(crossPromoFrame % cells) : 0;
    if (crossPromoFrame != shown) {
        UpdateCrossPromoFrame();
    }
}

void CrossPromoButton::Hide() {
    FireTrigger(animator, "hide");
    Object().SetActive(false);
    SetActive(replacementObject, true);
    // Stops OnFrame and OnButtonPressed. index keeps its old value, so it does not tell by itself
    // whether the tile is filled.
    hasContent = false;
    if (Engine::RawImage* raw = image.Get()) {
        raw->SetTexture(nullptr);
    }
}

void CrossPromoButton::OnButtonPressed() {
    if (!hasContent || index == NATIVE_AD_INDEX) {
        return;
    }
    if (CrossPromo* crossPromo = CrossPromo::Instance()) {
        crossPromo->OnCrossPromoTap(index);
    }
}

}  // namespace Kavora

#pragma once

#include <cstdint>

#include "engine/animation/AnimationFwd.h"
#include "engine/core/Component.h"
#include "engine/core/CoreFwd.h"
#include "engine/core/Handle.h"
#include "engine/core/math/Vector2.h"
#include "engine/ui/UiFwd.h"

namespace Kavora {

class NativeAdPanel;

// A tile showing one promoted game: its name and its sprite sheet played as an animation, one
// cell per frame (row by row from the top-left, 20 frames per second of game time, so a time
// scale of 0 holds it). When it starts it asks CrossPromo for content, which fills it or hides
// it (the replacement object then takes its place); a tap on a filled tile is a click on that
// promotion. Filled once, at its start.
class CrossPromoButton : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    static constexpr std::int32_t NATIVE_AD_INDEX = -2;
    static constexpr float CROSS_PROMO_FRAME_TIME = 0.05f;

    Engine::Handle<Engine::TextLabel> GameName;
    Engine::Handle<Engine::RawImage> image;
    Engine::Handle<Engine::Animator> animator;  // "show" and "hide" triggers; may be unset
    // The promotion shown: a display position, −1 the default; NATIVE_AD_INDEX stops animation
    // and taps.
    std::int32_t index = 0;
    Engine::Vector2 crossPromoScale;  // one frame as a fraction of the sheet
    std::int32_t crossPromoRow = 0;
    std::int32_t crossPromoCol = 0;
    float crossPromoTime = 0.0f;  // seconds towards the next frame
    std::int32_t crossPromoFrame = 0;
    bool hasContent = false;
    Engine::Handle<Engine::SceneObject> normalPanel;
    Engine::Handle<NativeAdPanel> nativeAdPanel;            // always hidden
    Engine::Handle<Engine::SceneObject> replacementObject;  // shown while the tile is hidden; may be unset

    void SetContent(std::int32_t promotionIndex);
    void Hide();
    // Shows the current frame through the image material's "_Texture_ST".
    void UpdateCrossPromoFrame();
    // The tile's click, bound in the scene.
    void OnButtonPressed();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
};

}  // namespace Kavora

/*
 * Keeps one picture in step with the worn background item. OnStart finds the picture, saves its
 * sprite and subscribes to the equipment event; after that each change looks up the worn item
 * again, and Show writes its sprite, or the saved one, to the picture.
 */
#include "game/meta/BackgroundManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/meta/EquipableDataBackground.h"
#include "game/meta/UnlockablesManager.h"

namespace MetaGame {

void BackgroundManager::RegisterType(Engine::TypeRegistry& registry) {
    registry.Register<BackgroundManager, Engine::Component>("BackgroundManager")
        .Injected("unlockablesManager", &BackgroundManager::unlockablesManager)
        .Method("HandleEquipmentChanged", &BackgroundManager::HandleEquipmentChanged);
}

void BackgroundManager::OnStart() {
    if (Engine::Image* image = Object().GetComponent<Engine::Image>()) {
        background = *image;
        // Saved before the first Show overwrites it, since this class keeps no other copy to go
        // back to.
        originalBackground = image->sprite;
    } else if (Engine::SpriteRenderer* renderer = Object().GetComponent<Engine::SpriteRenderer>()) {
        backgroundRenderer = *renderer;
        originalBackground = renderer->sprite;
    } else {
        Engine::Log::Error(
            "BackgroundManager has no Image or SpriteRenderer on its object to show the background on",
            Object().Name());
    }
    if (UnlockablesManager* manager = unlockablesManager.Get()) {
        manager->OnEquipmentChanged.Subscribe(this, &BackgroundManager::HandleEquipmentChanged);
        subscribed_ = true;
    }
    // Shows an item already worn at the start without waiting for an event; it must come after the
    // picture is found and its sprite saved.
    HandleEquipmentChanged();
}

void BackgroundManager::OnDestroying() {
    // Only a subscription that OnStart really made is taken back, and only while the manager still
    // exists.
    if (UnlockablesManager* manager = unlockablesManager.Get(); manager != nullptr && subscribed_) {
        manager->OnEquipmentChanged.Unsubscribe(this, &BackgroundManager::HandleEquipmentChanged);
    }
    subscribed_ = false;
}

void BackgroundManager::HandleEquipmentChanged() {
    const UnlockablesManager* manager = unlockablesManager.Get();
    const auto worn =
        manager != nullptr ? manager->GetEquiptedItemOfType<EquipableDataBackground>() : nullptr;
    Show(worn != nullptr ? worn->Background() : originalBackground);
}

void BackgroundManager::Show(const std::shared_ptr<const Engine::Sprite>& sprite) {
    // OnStart sets at most one of the two handles; with neither set the call does nothing.
    if (Engine::Image* image = background.Get()) {
        image->sprite = sprite;
    } else if (Engine::SpriteRenderer* renderer = backgroundRenderer.Get()) {
        renderer->sprite = sprite;
    }
}

}  // namespace MetaGame

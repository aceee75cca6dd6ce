#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/RenderFwd.h"
#include "engine/ui/UiFwd.h"

namespace MetaGame {

class UnlockablesManager;

// Shows the worn background item on its own object's picture, and the picture the scene gave it
// while none is worn. The picture is the object's UI Image, or else its SpriteRenderer: a level's
// backdrop is drawn in the world, behind the level, since the user interface draws over it.
class BackgroundManager : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Handle<UnlockablesManager> unlockablesManager;

    void HandleEquipmentChanged();

protected:
    void OnStart() override;
    void OnDestroying() override;

private:
    void Show(const std::shared_ptr<const Engine::Sprite>& sprite);

    Engine::Handle<Engine::Image> background;
    Engine::Handle<Engine::SpriteRenderer> backgroundRenderer;
    std::shared_ptr<const Engine::Sprite> originalBackground;
    bool subscribed_ = false;
};

}  // namespace MetaGame

#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/RenderFwd.h"

// The look of one fired copy: it shows a picture drawn at random from its list, so that a pot's
// popcorn does not all look alike.
class PopCornObject : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Handle<Engine::SpriteRenderer> spriteRender;
    std::vector<std::shared_ptr<const Engine::Sprite>> sprites;
    bool useRandomSprite = false;

protected:
    void OnStart() override;
};

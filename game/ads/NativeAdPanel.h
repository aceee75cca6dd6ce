#pragma once

#include "engine/core/Component.h"
#include "engine/core/CoreFwd.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiFwd.h"

namespace Kavora {

// The layout a native advertisement would fill inside a cross-promotion tile. Nothing fills it:
// the tile keeps it hidden, and the fields are only there for the scene's layout.
class NativeAdPanel : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Handle<Engine::SceneObject> canvasHolder;
    Engine::Handle<Engine::TextLabel> advertiserName;
    Engine::Handle<Engine::TextLabel> socialContext;
    Engine::Handle<Engine::TextLabel> body;
    Engine::Handle<Engine::TextLabel> sponsored;
    Engine::Handle<Engine::SceneObject> mediaView;
    Engine::Handle<Engine::RawImage> iconImage;
    Engine::Handle<Engine::SceneObject> callToActionButton;
    Engine::Handle<Engine::SceneObject> adChoices;
    Engine::Handle<Engine::SceneObject> uiCamera;
};

}  // namespace Kavora

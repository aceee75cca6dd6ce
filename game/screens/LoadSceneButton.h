#pragma once

#include <string>

#include "game/screens/ButtonBase.h"

namespace UI {

// Replaces the loaded scene with the one it names.
class LoadSceneButton : public ButtonBase {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    std::string sceneToLoad;

protected:
    void OnSubmit() override;
};

}  // namespace UI

#include "engine/scene/SceneTemplate.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace Engine {

SceneObject* SceneTemplate::Instantiate(Transform* parent) const {
    SceneObject* root = root_.Get();
    if (root == nullptr) {
        Log::Error("The template's objects are gone; nothing was copied", AssetPath());
        return nullptr;
    }
    SceneObject& copy = root->GetWorld().Instantiate(*root, parent);
    copy.SetActive(activeCopies_);
    return &copy;
}

SceneObject& SceneTemplate::InstantiateObject(const SceneObject& templateObject, Transform* parent) {
    SceneObject& copy = templateObject.GetWorld().Instantiate(templateObject, parent);
    copy.SetActive(true);
    return copy;
}

}  // namespace Engine

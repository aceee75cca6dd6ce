/*
 * Copies template objects through the world that holds them, starting either from a template
 * asset's root or from an object of a scene.
 */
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
    // The world comes from the root itself, so the asset needs no pointer to one.
    return &root->GetWorld().Instantiate(*root, parent, activeCopies_);
}

SceneObject& SceneTemplate::InstantiateObject(const SceneObject& templateObject, Transform* parent) {
    return templateObject.GetWorld().Instantiate(templateObject, parent, true);
}

}  // namespace Engine

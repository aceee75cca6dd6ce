#pragma once

#include "engine/core/Asset.h"
#include "engine/core/CoreFwd.h"
#include "engine/core/Handle.h"

namespace Engine {

// Objects to copy at run time. A template document ("*.template.json": a scene document with one
// top-level object) loads as this asset: its objects are built once, inactive and kept across
// scenes, and each Instantiate copies them through the type registry. An object of a scene
// document marked "template": true is the other kind: it stays inactive in its scene and code
// copies it with InstantiateObject.
class SceneTemplate : public Asset {
public:
    SceneTemplate(Handle<SceneObject> root, bool activeCopies) : root_(root), activeCopies_(activeCopies) {}

    // The template's own objects (inactive); nullptr once destroyed.
    SceneObject* Root() const { return root_.Get(); }
    // A copy in the active scene (under `parent` when given), active unless the document's
    // top-level object said "active": false; nullptr (and an error line) when the template is gone.
    SceneObject* Instantiate(Transform* parent = nullptr) const;

    // A copy of a template object of a scene document, made active.
    static SceneObject& InstantiateObject(const SceneObject& templateObject, Transform* parent = nullptr);

private:
    Handle<SceneObject> root_;
    bool activeCopies_;
};

}  // namespace Engine

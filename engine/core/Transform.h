#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/CoreFwd.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

namespace Engine {

// Where a scene object stands: a local position, rotation about z (degrees) and scale relative
// to its parent, and the hierarchy of parent and children. World values are derived from the
// chain of parents.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Object() const { return *owner_; }

    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 position);
    float LocalRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees);
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 scale);

    Vector3 Position() const;
    void SetPosition(Vector3 position);
    float Rotation() const;
    void SetRotation(float degrees);
    // A world position in the plane (z stays) and a world rotation at once, as one move.
    void SetPlanarPose(Vector2 position, float degrees);
    // The product of the scales up the chain (exact while no parent rotates a scaled child).
    Vector3 LossyScale() const;

    // Unit vectors of the object's x and y axes in world space.
    Vector2 Right() const;
    Vector2 Up() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    Transform* Parent() const { return parent_; }
    // Re-parents (nullptr: to the top level); by default the world position, rotation and scale
    // stay as they were.
    void SetParent(Transform* parent, bool keepWorld = true);
    const std::vector<Transform*>& Children() const { return children_; }
    std::size_t ChildCount() const { return children_.size(); }
    Transform* Child(std::size_t index) const {
        return index < children_.size() ? children_[index] : nullptr;
    }
    // A descendant by "name" or "name/child/grandchild".
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);

    // Grows whenever this transform or one of its parents moves; services that mirror positions
    // (physics bodies) compare it with what they last saw.
    std::uint64_t Version() const { return version_; }

private:
    friend class SceneObject;
    friend class World;
    void Touch();
    void DetachFromParent();

    SceneObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{};
    float localRotation_ = 0.0f;
    Vector3 localScale_{1.0f, 1.0f, 1.0f};
    std::uint64_t version_ = 0;
};

}  // namespace Engine

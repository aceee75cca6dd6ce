/*
 * Computes world values on demand by recursing through the parents; only local values are stored.
 * Setters that take world values convert them to local ones through the parent. Changes of
 * position, rotation or scale end in Touch, which raises the version of the whole subtree, since
 * the children move too. Changes of parent or sibling order are also reported to the world.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace Engine {
namespace {

constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;

Vector2 Rotate(Vector2 v, float degrees) {
    const float radians = degrees * kDegreesToRadians;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// A scale of zero can't be undone; the result on that axis becomes 0 instead of infinity.
float SafeInverse(float value) {
    return std::fabs(value) > 1e-12f ? 1.0f / value : 0.0f;
}

}  // namespace

void Transform::SetLocalPosition(Vector3 position) {
    localPosition_ = position;
    Touch();
}

void Transform::SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    Touch();
}

void Transform::SetLocalScale(Vector3 scale) {
    localScale_ = scale;
    Touch();
}

// Scales, then rotates, then moves, and hands the result to the parent. Local (1, 0) with scale 2,
// rotation 90 and position (5, 0) becomes (2, 0), then (0, 2), then (5, 2).
Vector3 Transform::TransformPoint(Vector3 local) const {
    const Vector2 scaled{local.x * localScale_.x, local.y * localScale_.y};
    const Vector2 rotated = Rotate(scaled, localRotation_);
    const Vector3 inParent{rotated.x + localPosition_.x, rotated.y + localPosition_.y,
                           local.z * localScale_.z + localPosition_.z};
    return parent_ != nullptr ? parent_->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse: the outermost parent first, then move, rotation and scale. For
// the same transform (5, 2) becomes (0, 2), then (2, 0), then (1, 0).
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Vector3 inParent = parent_ != nullptr ? parent_->InverseTransformPoint(world) : world;
    const Vector2 offset{inParent.x - localPosition_.x, inParent.y - localPosition_.y};
    const Vector2 unrotated = Rotate(offset, -localRotation_);
    return {unrotated.x * SafeInverse(localScale_.x), unrotated.y * SafeInverse(localScale_.y),
            (inParent.z - localPosition_.z) * SafeInverse(localScale_.z)};
}

Vector3 Transform::Position() const {
    return parent_ != nullptr ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 position) {
    SetLocalPosition(parent_ != nullptr ? parent_->InverseTransformPoint(position) : position);
}

float Transform::Rotation() const {
    return parent_ != nullptr ? parent_->Rotation() + localRotation_ : localRotation_;
}

void Transform::SetRotation(float degrees) {
    SetLocalRotation(parent_ != nullptr ? degrees - parent_->Rotation() : degrees);
}

void Transform::SetPlanarPose(Vector2 position, float degrees) {
    if (parent_ == nullptr) {
        localPosition_.x = position.x;
        localPosition_.y = position.y;
        localRotation_ = degrees;
    } else {
        // Passing the present world z through the conversion keeps the depth as it was.
        localPosition_ = parent_->InverseTransformPoint({position.x, position.y, Position().z});
        localRotation_ = degrees - parent_->Rotation();
    }
    Touch();
}

Vector3 Transform::LossyScale() const {
    if (parent_ == nullptr) {
        return localScale_;
    }
    const Vector3 p = parent_->LossyScale();
    return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

Vector2 Transform::Right() const {
    return Rotate({1.0f, 0.0f}, Rotation());
}

Vector2 Transform::Up() const {
    return Rotate({0.0f, 1.0f}, Rotation());
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    // Hanging a transform below itself or a descendant would close a loop, and the walks up the
    // parents would never end.
    if (parent == parent_ || parent == this || (parent != nullptr && parent->IsChildOf(*this))) {
        return;
    }
    // World values depend on the old parent, so they must be read before the links change.
    const Vector3 position = Position();
    const float rotation = Rotation();
    const Vector3 scale = LossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent_ != nullptr) {
        parent_->children_.push_back(this);
    }
    if (keepWorld) {
        // A world rotation of 90 under a parent turned by 30 is stored as 60.
        localRotation_ = parent_ != nullptr ? rotation - parent_->Rotation() : rotation;
        const Vector3 parentScale = parent_ != nullptr ? parent_->LossyScale() : Vector3{1, 1, 1};
        localScale_ = {scale.x * SafeInverse(parentScale.x), scale.y * SafeInverse(parentScale.y),
                       scale.z * SafeInverse(parentScale.z)};
        localPosition_ = parent_ != nullptr ? parent_->InverseTransformPoint(position) : position;
    }
    Touch();
    // Comes last because the world may run hooks here, and they must see the finished links and
    // pose.
    owner_->GetWorld().OnParentChanged(*owner_);
}

// Changes the links only: no version change and no report to the world, which the callers see to
// where needed.
void Transform::DetachFromParent() {
    if (parent_ != nullptr) {
        std::erase(parent_->children_, this);
        parent_ = nullptr;
    }
}

Transform* Transform::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->owner_->Name() == head) {
            if (slash == std::string_view::npos) {
                return child;
            }
            // Siblings may share a name, so when the rest of the path isn't below this one the
            // search goes on to the next match.
            if (Transform* found = child->Find(path.substr(slash + 1))) {
                return found;
            }
        }
    }
    return nullptr;
}

// A transform counts as a child of itself, as the walk starts at this one.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

std::size_t Transform::SiblingIndex() const {
    if (parent_ == nullptr) {
        return 0;
    }
    const auto& siblings = parent_->children_;
    return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(std::size_t index) {
    if (parent_ == nullptr) {
        return;
    }
    auto& siblings = parent_->children_;
    std::erase(siblings, this);
    // The index counts places after the removal and is clamped: with three siblings, two remain,
    // so index 9 puts this one last.
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size())), this);
    owner_->GetWorld().OnSiblingOrderChanged();
}

void Transform::Touch() {
    ++version_;
    for (Transform* child : children_) {
        child->Touch();
    }
}

}  // namespace Engine

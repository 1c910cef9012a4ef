#include "Platform/Core/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Scene.h"

namespace Platform {
namespace {

struct Turn {
    float cos;
    float sin;
};

Turn TurnOf(float degrees) {
    if (degrees == 0.0f) return {1.0f, 0.0f};
    const double radians = degrees * std::numbers::pi / 180.0;
    return {static_cast<float>(std::cos(radians)), static_cast<float>(std::sin(radians))};
}

float SafeDivide(float value, float by) {
    return by == 0.0f ? value : value / by;
}

}  // namespace

std::weak_ptr<const void> Transform::Watch() const {
    return owner.Watch();
}

Vector3 Transform::ApplyLocal(const Vector3& point) const {
    const Vector3 scaled = Vector3::Scale(point, scale);
    const Turn turn = TurnOf(rotationDegrees);
    return {localPos.x + scaled.x * turn.cos - scaled.y * turn.sin,
            localPos.y + scaled.x * turn.sin + scaled.y * turn.cos, localPos.z + scaled.z};
}

Vector3 Transform::UndoLocal(const Vector3& point) const {
    const Vector3 moved = point - localPos;
    const Turn turn = TurnOf(-rotationDegrees);
    const Vector3 turned{moved.x * turn.cos - moved.y * turn.sin, moved.x * turn.sin + moved.y * turn.cos,
                         moved.z};
    return {SafeDivide(turned.x, scale.x), SafeDivide(turned.y, scale.y), SafeDivide(turned.z, scale.z)};
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    const Vector3 inParent = ApplyLocal(local);
    return parentTransform != nullptr ? parentTransform->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    const Vector3 inParent =
        parentTransform != nullptr ? parentTransform->InverseTransformPoint(world) : world;
    return UndoLocal(inParent);
}

Vector3 Transform::position() const {
    return parentTransform != nullptr ? parentTransform->TransformPoint(localPos) : localPos;
}

void Transform::SetPosition(const Vector3& world) {
    localPos = parentTransform != nullptr ? parentTransform->InverseTransformPoint(world) : world;
}

Vector3 Transform::lossyScale() const {
    return parentTransform != nullptr ? Vector3::Scale(parentTransform->lossyScale(), scale) : scale;
}

float Transform::rotation() const {
    return parentTransform != nullptr ? parentTransform->rotation() + rotationDegrees : rotationDegrees;
}

void Transform::SetRotation(float degrees) {
    rotationDegrees = parentTransform != nullptr ? degrees - parentTransform->rotation() : degrees;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* up = this; up != nullptr; up = up->parentTransform) {
        if (up == &ancestor) return true;
    }
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parentTransform) return;
    if (newParent != nullptr && newParent->IsChildOf(*this)) {
        throw std::invalid_argument(
            "Transform::SetParent: the new parent is inside the object's own subtree");
    }
    const Vector3 worldPosition = position();
    const Vector3 worldScale = lossyScale();
    const float worldRotation = rotation();
    Detach();
    Attach(newParent);
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Vector3 parentScale = newParent != nullptr ? newParent->lossyScale() : Vector3::One();
        scale = {SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                 SafeDivide(worldScale.z, parentScale.z)};
    }
    const bool parentActive = newParent == nullptr || newParent->owner.activeInHierarchy();
    owner.scene().PropagateActivation(owner, parentActive && owner.activeSelf());
}

void Transform::Attach(Transform* newParent) {
    parentTransform = newParent;
    if (newParent != nullptr) newParent->childList.push_back(this);
}

void Transform::Detach() {
    if (parentTransform == nullptr) return;
    std::erase(parentTransform->childList, this);
    parentTransform = nullptr;
}

Transform* Transform::Find(std::string_view childName) const {
    for (Transform* child : childList) {
        if (child->owner.name() == childName) return child;
    }
    return nullptr;
}

size_t Transform::GetSiblingIndex() const {
    if (parentTransform == nullptr) return 0;
    const auto& siblings = parentTransform->childList;
    return static_cast<size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(size_t index) {
    if (parentTransform == nullptr) return;
    auto& siblings = parentTransform->childList;
    std::erase(siblings, this);
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), this);
}

void Transform::SetAsLastSibling() {
    if (parentTransform == nullptr) return;
    SetSiblingIndex(parentTransform->childList.size());
}

}  // namespace Platform

#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "Platform/Core/Vector3.h"

namespace Platform {

class GameObject;

// The placement of a scene object: position, scale and rotation about z (in degrees), relative to
// its parent. Every scene object has exactly one; it lives and dies with its object, and handles
// to it read empty with the object's.
class Transform {
  public:
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner; }
    std::weak_ptr<const void> Watch() const;

    Vector3 localPosition() const { return localPos; }
    void SetLocalPosition(const Vector3& position) { localPos = position; }
    Vector3 position() const;
    void SetPosition(const Vector3& position);

    Vector3 localScale() const { return scale; }
    void SetLocalScale(const Vector3& value) { scale = value; }
    Vector3 lossyScale() const;

    float localRotation() const { return rotationDegrees; }
    void SetLocalRotation(float degrees) { rotationDegrees = degrees; }
    float rotation() const;
    void SetRotation(float degrees);

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;

    Transform* parent() const { return parentTransform; }
    // Keeps the world placement unless told otherwise. A parent inside this object's own subtree
    // is misuse (std::invalid_argument).
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    bool IsChildOf(const Transform& ancestor) const;

    size_t childCount() const { return childList.size(); }
    Transform& GetChild(size_t index) const { return *childList.at(index); }
    const std::vector<Transform*>& children() const { return childList; }
    // The first direct child with that name, or null.
    Transform* Find(std::string_view childName) const;

    size_t GetSiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }

  private:
    friend class GameObject;
    friend class Scene;
    explicit Transform(GameObject& owner) : owner(owner) {}

    Vector3 ApplyLocal(const Vector3& point) const;
    Vector3 UndoLocal(const Vector3& point) const;
    void Attach(Transform* newParent);
    void Detach();

    GameObject& owner;
    Transform* parentTransform = nullptr;
    std::vector<Transform*> childList;
    Vector3 localPos;
    Vector3 scale = Vector3::One();
    float rotationDegrees = 0.0f;
};

}  // namespace Platform

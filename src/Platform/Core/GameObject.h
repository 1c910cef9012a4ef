#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Core/Trackable.h"
#include "Platform/Core/Transform.h"

namespace Platform {

class Scene;

// A named node of the scene with its transform and its components. Scene objects are owned by
// their scene: create them with Scene::CreateObject, remove them with Scene::Destroy (which takes
// effect at the end of the frame), keep weak handles to them.
class GameObject : public Trackable {
  public:
    ~GameObject();

    const std::string& name() const { return objectName; }
    void SetName(std::string name) { objectName = std::move(name); }
    const std::string& tag() const { return objectTag; }
    void SetTag(std::string tag) { objectTag = std::move(tag); }

    Transform& transform() { return placement; }
    const Transform& transform() const { return placement; }
    Scene& scene() const { return owner; }

    bool activeSelf() const { return isActiveSelf; }
    bool activeInHierarchy() const { return isActiveInHierarchy; }
    void SetActive(bool active);

    // True from Scene::Destroy until the object goes at the end of the frame.
    bool IsBeingDestroyed() const { return destroyRequested; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Platform::Component");
        auto component = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
        T& added = *component;
        Attach(std::move(component));
        return added;
    }

    // Components stay findable until they are really gone at the end of the frame, so that OnDisable
    // and OnDestroy handlers still reach their neighbours.
    template <class T>
    T* GetComponent() const {
        for (const auto& component : components) {
            if (auto* match = dynamic_cast<T*>(component.get())) return match;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components) {
            if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
        }
        return found;
    }

    // Searches this object, then its subtree depth first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !isActiveInHierarchy) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (Transform* child : placement.children()) {
            if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }

    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* object = this; object != nullptr;) {
            if (T* found = object->GetComponent<T>()) return found;
            Transform* up = object->placement.parent();
            object = up != nullptr ? &up->gameObject() : nullptr;
        }
        return nullptr;
    }

    size_t ComponentCount() const { return components.size(); }

  private:
    friend class Scene;
    friend class Transform;
    friend class Component;

    GameObject(Scene& owner, std::string name);
    void Attach(std::unique_ptr<Component> component);

    Scene& owner;
    std::string objectName;
    std::string objectTag = "Untagged";
    Transform placement;
    std::vector<std::unique_ptr<Component>> components;
    bool isActiveSelf = true;
    bool isActiveInHierarchy = true;
    bool destroyRequested = false;
    bool keptAcrossLoads = false;
};

template <class T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}

}  // namespace Platform

#include "Platform/Core/GameObject.h"

#include "Platform/Core/Scene.h"

namespace Platform {

GameObject::GameObject(Scene& owner, std::string name)
    : owner(owner), objectName(std::move(name)), placement(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (isActiveSelf == active) return;
    isActiveSelf = active;
    Transform* parent = placement.parent();
    const bool parentActive = parent == nullptr || parent->gameObject().activeInHierarchy();
    owner.PropagateActivation(*this, parentActive && active);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& added = *component;
    added.owner = this;
    added.destroyRequested = destroyRequested;
    components.push_back(std::move(component));
    owner.Register(added);
}

}  // namespace Platform

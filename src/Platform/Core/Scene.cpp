#include "Platform/Core/Scene.h"

#include <algorithm>
#include <unordered_set>

#include "Platform/Core/GuardedCall.h"

namespace Platform {

Scene::Scene(TaskScheduler& tasks) : taskScheduler(tasks) {}

Scene::~Scene() {
    std::vector<GameObject*> roots = RootObjects();
    for (auto& object : objects) {
        if (object->destroyRequested && object->transform().parent() == nullptr)
            roots.push_back(object.get());
    }
    DestroyNow(roots);
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    objects.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))));
    GameObject& created = *objects.back();
    if (parent != nullptr) {
        created.placement.Attach(parent);
        created.isActiveInHierarchy = parent->gameObject().activeInHierarchy();
        created.destroyRequested = parent->gameObject().destroyRequested;
    }
    return created;
}

void Scene::Destroy(GameObject& object) {
    // Already going, on its own or with an ancestor.
    if (object.destroyRequested) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    for (GameObject* member : subtree) {
        member->destroyRequested = true;
        for (auto& component : member->components)
            component->destroyRequested = true;
    }
    destroyQueue.push_back(&object);
}

void Scene::Destroy(Component& component) {
    if (component.destroyRequested) return;
    component.destroyRequested = true;
    componentDestroyQueue.push_back(&component);
}

void Scene::KeepAcrossLoads(GameObject& object) {
    GameObject* root = &object;
    while (root->transform().parent() != nullptr)
        root = &root->transform().parent()->gameObject();
    root->keptAcrossLoads = true;
}

GameObject* Scene::Find(std::string_view objectName) const {
    for (const auto& object : objects) {
        if (object->name() == objectName && object->activeInHierarchy() && !object->destroyRequested) {
            return object.get();
        }
    }
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view objectTag) const {
    for (const auto& object : objects) {
        if (object->tag() == objectTag && object->activeInHierarchy() && !object->destroyRequested) {
            return object.get();
        }
    }
    return nullptr;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& object : objects) {
        if (object->transform().parent() == nullptr && !object->destroyRequested)
            roots.push_back(object.get());
    }
    return roots;
}

size_t Scene::ObjectCount() const {
    return objects.size();
}

Scene::BuildScope::BuildScope(Scene& scene) : scene(scene) {
    ++scene.buildDepth;
}

Scene::BuildScope::~BuildScope() {
    if (--scene.buildDepth == 0) scene.FinishBuild();
}

void Scene::Load(std::string name, const std::function<void(Scene&)>& build) {
    std::vector<GameObject*> unloaded;
    for (GameObject* root : RootObjects()) {
        if (!root->keptAcrossLoads) unloaded.push_back(root);
    }
    DestroyNow(unloaded);
    sceneName = std::move(name);
    auto scope = BeginBuild();
    if (build) build(*this);
}

void Scene::Register(Component& component) {
    ++addedComponents;
    component.sceneSlot = components.size();
    components.push_back(&component);
    if (buildDepth > 0) {
        pendingWake.push_back(&component);
        return;
    }
    if (component.owner->activeInHierarchy()) Wake(component);
}

void Scene::Wake(Component& component) {
    component.awoken = true;
    GuardedCall::Run(component, "Awake", [&] { component.Awake(); });
    if (component.isEnabled && component.owner->activeInHierarchy() && !component.destroyRequested) {
        Enable(component);
    }
}

void Scene::Enable(Component& component) {
    GuardedCall::Run(component, "OnEnable", [&] { component.OnEnable(); });
    QueueStart(component);
}

void Scene::Disable(Component& component) {
    GuardedCall::Run(component, "OnDisable", [&] { component.OnDisable(); });
}

void Scene::QueueStart(Component& component) {
    if (component.started || component.startQueued) return;
    component.startQueued = true;
    pendingStart.push_back(&component);
}

void Scene::FinishBuild() {
    // Waking may build more (a component that creates objects in Awake), so take the queue in turns.
    while (!pendingWake.empty()) {
        auto batch = std::move(pendingWake);
        pendingWake.clear();
        for (Component* component : batch) {
            if (component->awoken || component->destroyRequested) continue;
            if (component->owner->activeInHierarchy()) Wake(*component);
        }
    }
}

void Scene::PropagateActivation(GameObject& object, bool active) {
    if (object.isActiveInHierarchy == active) return;
    object.isActiveInHierarchy = active;
    const size_t count = object.components.size();
    for (size_t i = 0; i < count && i < object.components.size(); ++i) {
        Component& component = *object.components[i];
        if (component.destroyRequested) continue;
        if (!active) {
            if (component.awoken && component.isEnabled) Disable(component);
            component.StopAllCoroutines();
            continue;
        }
        if (!component.awoken) {
            if (buildDepth == 0) Wake(component);
        } else if (component.isEnabled) {
            Enable(component);
        }
    }
    const std::vector<Transform*> children = object.transform().children();
    for (Transform* child : children) {
        GameObject& childObject = child->gameObject();
        PropagateActivation(childObject, active && childObject.activeSelf());
    }
}

void Scene::RunStartPass() {
    auto batch = std::move(pendingStart);
    pendingStart.clear();
    for (Component* component : batch) {
        component->startQueued = false;
        if (component->started || component->destroyRequested) continue;
        if (!component->isActiveAndEnabled()) continue;  // queued again when it is enabled
        component->started = true;
        GuardedCall::Run(*component, "Start", [&] { component->Start(); });
    }
}

void Scene::RunUpdatePass() {
    const size_t count = components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = components[i];
        if (component == nullptr || component->destroyRequested || !component->started) continue;
        if (!component->isActiveAndEnabled()) continue;
        GuardedCall::Run(*component, "Update", [&] { component->Update(); });
    }
}

void Scene::NotifyApplicationPause(bool paused) {
    const size_t count = components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = components[i];
        if (component == nullptr || component->destroyRequested || !component->awoken) continue;
        if (!component->owner->activeInHierarchy()) continue;
        GuardedCall::Run(*component, "OnApplicationPause", [&] { component->OnApplicationPause(paused); });
    }
}

void Scene::ProcessDestroyed() {
    while (!destroyQueue.empty() || !componentDestroyQueue.empty()) {
        auto removedComponents = std::move(componentDestroyQueue);
        componentDestroyQueue.clear();
        for (Component* component : removedComponents) {
            // Its object may have gone in the meantime, taking the component along.
            if (component->owner != nullptr && !component->owner->destroyRequested)
                DestroyComponentNow(*component);
        }
        auto removedObjects = std::move(destroyQueue);
        destroyQueue.clear();
        DestroyNow(removedObjects);
    }
    Compact();
}

void Scene::CollectSubtree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object.transform().children())
        CollectSubtree(child->gameObject(), out);
}

void Scene::DestroyComponentNow(Component& component) {
    if (component.awoken && component.isEnabled && component.owner->activeInHierarchy()) Disable(component);
    component.StopAllCoroutines();
    if (component.awoken) GuardedCall::Run(component, "OnDestroy", [&] { component.OnDestroy(); });
    component.EndLifetime();
    std::erase(pendingWake, &component);
    std::erase(pendingStart, &component);
    components[component.sceneSlot] = nullptr;
    needsCompaction = true;
    auto& owned = component.owner->components;
    std::erase_if(owned, [&](const auto& held) { return held.get() == &component; });
}

void Scene::DestroyNow(const std::vector<GameObject*>& roots) {
    std::vector<GameObject*> doomed;
    std::unordered_set<GameObject*> seen;
    for (GameObject* root : roots) {
        std::vector<GameObject*> subtree;
        CollectSubtree(*root, subtree);
        for (GameObject* member : subtree) {
            if (seen.insert(member).second) doomed.push_back(member);
        }
    }
    if (doomed.empty()) return;
    for (GameObject* object : doomed) {
        object->destroyRequested = true;
        for (auto& component : object->components)
            component->destroyRequested = true;
    }
    // Everything is switched off before anything is told it is destroyed, so OnDestroy handlers
    // see their neighbours already disabled but still there.
    for (GameObject* object : doomed) {
        for (size_t i = 0; i < object->components.size(); ++i) {
            Component& component = *object->components[i];
            if (component.awoken && component.isEnabled && object->activeInHierarchy()) Disable(component);
            component.StopAllCoroutines();
        }
    }
    for (GameObject* object : doomed) {
        for (size_t i = 0; i < object->components.size(); ++i) {
            Component& component = *object->components[i];
            if (component.awoken) GuardedCall::Run(component, "OnDestroy", [&] { component.OnDestroy(); });
            component.StopAllCoroutines();
        }
    }
    for (GameObject* object : doomed) {
        for (auto& component : object->components) {
            component->EndLifetime();
            std::erase(pendingWake, component.get());
            std::erase(pendingStart, component.get());
            components[component->sceneSlot] = nullptr;
        }
        object->EndLifetime();
    }
    for (GameObject* object : doomed) {
        object->placement.Detach();
        for (Transform* child : object->placement.childList)
            child->parentTransform = nullptr;
        object->placement.childList.clear();
    }
    std::erase_if(objects, [&](const auto& object) { return seen.count(object.get()) != 0; });
    needsCompaction = true;
    Compact();
}

void Scene::Compact() {
    if (!needsCompaction) return;
    needsCompaction = false;
    std::erase(components, nullptr);
    for (size_t i = 0; i < components.size(); ++i)
        components[i]->sceneSlot = i;
}

}  // namespace Platform

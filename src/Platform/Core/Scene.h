#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Core/GameObject.h"

namespace Platform {

class TaskScheduler;

// The scene: owns every scene object, runs the lifecycle passes of their components for the frame
// loop, and defers destruction to the end of the frame. Objects marked with KeepAcrossLoads stay
// when another scene is loaded.
class Scene {
  public:
    // The scene starts its components' stepped tasks on `tasks`; it knows nothing else of the
    // runtime that composes it.
    explicit Scene(TaskScheduler& tasks);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    TaskScheduler& Tasks() const { return taskScheduler; }
    // How many components were ever added: a cheap "something new since" for per-frame services.
    uint64_t AddedComponentCount() const { return addedComponents; }
    const std::string& name() const { return sceneName; }

    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    GameObject& CreateObject(std::string name, GameObject& parent) {
        return CreateObject(std::move(name), &parent.transform());
    }

    // Destruction happens at the end of the current frame (or of the next frame, when called
    // between frames): OnDisable and OnDestroy run then, and handles read empty afterwards.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    template <class T>
    void Destroy(const Handle<T>& target) {
        if (T* alive = target.Get()) Destroy(*alive);
    }

    void KeepAcrossLoads(GameObject& object);

    // The first component of type T on an active object, in creation order; null when none.
    template <class T>
    T* FindFirstObjectOfType() const {
        for (Component* component : components) {
            if (component == nullptr || component->destroyRequested) continue;
            if (!component->gameObject().activeInHierarchy()) continue;
            if (auto* match = dynamic_cast<T*>(component)) return match;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> found;
        for (Component* component : components) {
            if (component == nullptr || component->destroyRequested) continue;
            if (!component->gameObject().activeInHierarchy()) continue;
            if (auto* match = dynamic_cast<T*>(component)) found.push_back(match);
        }
        return found;
    }

    // The first active object with that name or tag.
    GameObject* Find(std::string_view objectName) const;
    GameObject* FindWithTag(std::string_view objectTag) const;

    std::vector<GameObject*> RootObjects() const;
    size_t ObjectCount() const;

    // While a build scope is open, new components are not woken: Awake and OnEnable run for all of
    // them, in creation order, when the outermost scope closes.
    class BuildScope {
      public:
        explicit BuildScope(Scene& scene);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

      private:
        Scene& scene;
    };
    BuildScope BeginBuild() { return BuildScope(*this); }

    // Unloads every object not kept across loads (their OnDisable and OnDestroy run now), then
    // builds the new scene inside one build scope.
    void Load(std::string name, const std::function<void(Scene&)>& build);

    // The frame loop's passes, called by the runtime.
    void RunStartPass();
    // Components wait for their Start in the next frame.
    bool HasPendingStarts() const { return !pendingStart.empty(); }
    void RunUpdatePass();
    void ProcessDestroyed();
    void NotifyApplicationPause(bool paused);

  private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    void Register(Component& component);
    void Wake(Component& component);
    void Enable(Component& component);
    void Disable(Component& component);
    void QueueStart(Component& component);
    void PropagateActivation(GameObject& object, bool active);
    void CollectSubtree(GameObject& object, std::vector<GameObject*>& out);
    void DestroyNow(const std::vector<GameObject*>& objects);
    void DestroyComponentNow(Component& component);
    void FinishBuild();
    void Compact();

    TaskScheduler& taskScheduler;
    std::string sceneName;
    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<Component*> components;  // update order: creation order
    std::vector<Component*> pendingWake;
    std::vector<Component*> pendingStart;
    std::vector<GameObject*> destroyQueue;
    std::vector<Component*> componentDestroyQueue;
    int buildDepth = 0;
    bool needsCompaction = false;
    uint64_t addedComponents = 0;
};

}  // namespace Platform

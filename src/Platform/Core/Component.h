#pragma once

#include <memory>
#include <vector>

#include "Platform/Core/Trackable.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskHandle.h"

namespace Platform {

class GameObject;
class Scene;
class Transform;

// A behaviour attached to a scene object. The frame loop calls the lifecycle operations below;
// a component overrides those it needs. Components are owned by their scene object and created
// only through GameObject::AddComponent.
//
// Order for one component: Awake, then OnEnable (both when it is created on an active object, or
// when its object first becomes active), Start before its first Update, Update once per frame,
// OnDisable when it or its object is switched off, OnDestroy at the end of the frame in which it
// (or its object) was destroyed. While a scene is being built (Scene::BeginBuild, scene loads,
// templates) Awake waits until the whole build is done, so it sees every field the build set.
class Component : public Trackable {
  public:
    virtual ~Component();

    GameObject& gameObject() const { return *owner; }
    Transform& transform() const;
    Scene& scene() const;

    bool enabled() const { return isEnabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Starts a stepped task owned by this component; its first step runs before this returns.
    // A task ends when it returns, when it is stopped, when this component is destroyed or when
    // its scene object is deactivated. On an inactive object nothing starts (a warning says so).
    TaskHandle StartCoroutine(Task task);
    void StopCoroutine(const TaskHandle& task);
    void StopAllCoroutines();

  protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}

  private:
    friend class GameObject;
    friend class Scene;
    friend class TaskScheduler;

    void AdoptTask(std::shared_ptr<TaskState> task);

    GameObject* owner = nullptr;
    std::vector<std::shared_ptr<TaskState>> tasks;
    size_t sceneSlot = 0;
    bool isEnabled = true;
    bool awoken = false;
    bool started = false;
    bool startQueued = false;
    bool destroyRequested = false;
};

}  // namespace Platform

#include "Platform/Core/GameObject.h"

#include "Platform/Core/Component.h"

#include <algorithm>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Scene.h"
#include "Platform/Log/Log.h"
#include "Platform/Tasks/TaskScheduler.h"

namespace Platform {

Component::~Component() = default;

Transform& Component::transform() const {
    return owner->transform();
}

Scene& Component::scene() const {
    return owner->scene();
}

bool Component::isActiveAndEnabled() const {
    return isEnabled && owner->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (isEnabled == enabled) return;
    isEnabled = enabled;
    if (!awoken || destroyRequested || !owner->activeInHierarchy()) return;
    if (enabled) {
        scene().Enable(*this);
    } else {
        scene().Disable(*this);
    }
}

TaskHandle Component::StartCoroutine(Task task) {
    if (!owner->activeInHierarchy()) {
        Log::Warning("Coroutine couldn't be started because the game object '" + owner->name() +
                     "' is inactive!");
        return {};
    }
    return scene().Tasks().Start(std::move(task), this);
}

void Component::StopCoroutine(const TaskHandle& task) {
    task.Stop();
}

void Component::StopAllCoroutines() {
    auto owned = std::move(tasks);
    tasks.clear();
    for (auto& state : owned) {
        if (state->IsAlive()) state->scheduler->Stop(*state);
    }
}

void Component::AdoptTask(std::shared_ptr<TaskState> task) {
    std::erase_if(tasks, [](const auto& state) { return !state->IsAlive(); });
    tasks.push_back(std::move(task));
}

}  // namespace Platform

#include "Platform/UI/EventSystem.h"

#include "Platform/Core/GuardedCall.h"

#include "Platform/Core/Scene.h"
#include "Platform/Input/Input.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/IDragHandler.h"
#include "Platform/UI/IPointerClickHandler.h"
#include "Platform/UI/IPointerDownHandler.h"
#include "Platform/UI/IPointerUpHandler.h"
#include "Platform/UI/UIWalker.h"

namespace Platform::UI {

namespace {

template <class T>
GameObject* HandlerObject(T* handler) {
    auto* component = dynamic_cast<Component*>(handler);
    return component ? &component->gameObject() : nullptr;
}

bool Contains(const Rect& r, Vector2 p) {
    return p.x >= r.x && p.x <= r.xMax() && p.y >= r.y && p.y <= r.yMax();
}

}  // namespace

EventSystem* EventSystem::Current(const Scene& scene) {
    return scene.FindFirstObjectOfType<EventSystem>();
}

std::vector<GameObject*> EventSystem::RaycastAll(const Scene& scene, Vector2 screenPoint) {
    std::vector<GameObject*> hits;
    UIWalker::Walk(scene, [&](const UINode& node) {
        if (!node.blocksRaycasts) {
            return;
        }
        for (Graphic* g : node.object->GetComponents<Graphic>()) {
            if (!g->enabled() || !g->raycastTarget) {
                continue;
            }
            if (!Contains(node.toScreen.ApplyRect(node.rect), screenPoint)) {
                continue;
            }
            hits.push_back(node.object);
            return;
        }
    });
    return {hits.rbegin(), hits.rend()};
}

bool EventSystem::IsPointerOverUI(const Scene& scene, Vector2 screenPoint) {
    return !RaycastAll(scene, screenPoint).empty();
}

bool EventSystem::IsPointerOverGameObject() const {
    return IsPointerOverUI(scene(), Input::PointerPosition());
}

void EventSystem::Update() {
    Process(
        {Input::PointerPosition(), Input::PointerWentDown(), Input::PointerWentUp(), Input::PointerHeld()});
}

void EventSystem::Process(const PointerSample& pointer) {
    data.delta = pointer.position - lastPosition;
    data.position = pointer.position;
    if (pointer.wentDown) {
        Press(pointer);
    }
    if (pointerIsDown && !pointer.wentDown && pointer.position != lastPosition) {
        Drag(pointer);
    }
    if (pointer.wentUp) {
        Release(pointer);
    }
    lastPosition = pointer.position;
}

void EventSystem::Press(const PointerSample& pointer) {
    std::vector<GameObject*> hits = RaycastAll(scene(), pointer.position);
    GameObject* top = hits.empty() ? nullptr : hits.front();
    data.pressPosition = pointer.position;
    data.pointerCurrent = top;
    pointerIsDown = true;
    auto* down = FindHandler<IPointerDownHandler>(top);
    auto* click = FindHandler<IPointerClickHandler>(top);
    GameObject* pressObject = down ? HandlerObject(down) : HandlerObject(click);
    pressed = pressObject;
    clickCandidate = HandlerObject(click);
    dragTarget = HandlerObject(FindHandler<IDragHandler>(top));
    data.pointerPress = pressObject;
    if (down) {
        GuardedCall::Run("a pointer-down handler", [&] { down->OnPointerDown(data); });
    }
}

void EventSystem::Drag(const PointerSample&) {
    GameObject* target = dragTarget.Get();
    if (!target) {
        return;
    }
    if (auto* drag = FindHandler<IDragHandler>(target)) {
        GuardedCall::Run("a drag handler", [&] { drag->OnDrag(data); });
    }
}

void EventSystem::Release(const PointerSample& pointer) {
    pointerIsDown = false;
    std::vector<GameObject*> hits = RaycastAll(scene(), pointer.position);
    GameObject* top = hits.empty() ? nullptr : hits.front();
    data.pointerCurrent = top;
    if (GameObject* target = pressed.Get()) {
        if (auto* up = FindHandler<IPointerUpHandler>(target)) {
            GuardedCall::Run("a pointer-up handler", [&] { up->OnPointerUp(data); });
        }
    }
    GameObject* candidate = clickCandidate.Get();
    auto* clickUnder = FindHandler<IPointerClickHandler>(top);
    if (candidate && clickUnder && HandlerObject(clickUnder) == candidate) {
        GuardedCall::Run("a click handler", [&] { clickUnder->OnPointerClick(data); });
    }
    pressed.Reset();
    clickCandidate.Reset();
    dragTarget.Reset();
    data.pointerPress.Reset();
}

}  // namespace Platform::UI

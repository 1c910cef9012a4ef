#pragma once

#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Core/Vector2.h"
#include "Platform/UI/PointerEventData.h"

namespace Platform::UI {

// Hit tests the UI and delivers pointer events. Each frame it reads the primary pointer: a press
// goes to the topmost UI object under it (the nearest down handler on it or its parents), the
// release goes back to that object, and a click is delivered when the release happens over the
// same click handler that took the press. It runs on real frames, not game time, so the UI
// answers while the time scale is 0.
class EventSystem : public Component {
  public:
    struct PointerSample {
        Vector2 position;
        bool wentDown = false;
        bool wentUp = false;
        bool held = false;
    };

    // The first active event system of the scene, or null.
    static EventSystem* Current(const Scene& scene);

    // UI objects carrying a touch-blocking graphic under a screen point, topmost first.
    static std::vector<GameObject*> RaycastAll(const Scene& scene, Vector2 screenPoint);
    static bool IsPointerOverUI(const Scene& scene, Vector2 screenPoint);
    // Is the pointer over any UI element right now?
    bool IsPointerOverGameObject() const;

    // One frame's pointer, as Update takes it from the input state; tests may call it directly.
    void Process(const PointerSample& pointer);

    // The nearest component of type T on `object` or its parents that is active and enabled.
    template <class T>
    static T* FindHandler(GameObject* object);

  protected:
    void Update() override;

  private:
    void Press(const PointerSample& pointer);
    void Release(const PointerSample& pointer);
    void Drag(const PointerSample& pointer);

    PointerEventData data;
    Handle<GameObject> pressed;
    Handle<GameObject> clickCandidate;
    Handle<GameObject> dragTarget;
    Vector2 lastPosition;
    bool pointerIsDown = false;
};

template <class T>
T* EventSystem::FindHandler(GameObject* object) {
    for (GameObject* node = object; node != nullptr;) {
        for (Component* c : node->GetComponents<Component>()) {
            auto* handler = dynamic_cast<T*>(c);
            if (handler && c->isActiveAndEnabled()) {
                return handler;
            }
        }
        Transform* up = node->transform().parent();
        node = up ? &up->gameObject() : nullptr;
    }
    return nullptr;
}

}  // namespace Platform::UI

#include "Platform/UI/CanvasGroup.h"

#include <algorithm>

#include "Platform/Core/GameObject.h"

namespace Platform::UI {

namespace {

template <class Visit>
void ForEachGroup(const GameObject& object, Visit visit) {
    for (const GameObject* node = &object; node != nullptr;) {
        CanvasGroup* group = node->GetComponent<CanvasGroup>();
        if (group && group->enabled()) {
            visit(*group);
            if (group->ignoreParentGroups) {
                return;
            }
        }
        Transform* up = node->transform().parent();
        node = up ? &up->gameObject() : nullptr;
    }
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& g) { alpha *= std::clamp(g.alpha, 0.0f, 1.0f); });
    return alpha;
}

bool CanvasGroup::IsInteractable(const GameObject& object) {
    bool value = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { value = value && g.interactable; });
    return value;
}

bool CanvasGroup::BlocksRaycasts(const GameObject& object) {
    bool value = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { value = value && g.blocksRaycasts; });
    return value;
}

}  // namespace Platform::UI

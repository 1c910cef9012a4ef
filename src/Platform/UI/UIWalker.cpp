#include "Platform/UI/UIWalker.h"

#include <algorithm>

#include "Platform/Core/Scene.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/RectTransform.h"

namespace Platform::UI {

std::vector<Canvas*> UIWalker::RootCanvases(const Scene& scene) {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : scene.FindObjectsOfType<Canvas>()) {
        if (canvas->enabled() && Canvas::IsRoot(canvas->gameObject())) {
            roots.push_back(canvas);
        }
    }
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

void UIWalker::Walk(const Scene& scene, const Visitor& visit) {
    for (Canvas* canvas : RootCanvases(scene)) {
        UINode root;
        root.object = &canvas->gameObject();
        root.toScreen = canvas->RootToScreen();
        root.rect = canvas->RootRect();
        if (auto* group = root.object->GetComponent<CanvasGroup>(); group && group->enabled()) {
            root.alpha = group->alpha;
            root.blocksRaycasts = group->blocksRaycasts;
        }
        visit(root);
        for (Transform* child : root.object->transform().children()) {
            WalkNode(child->gameObject(), root, visit);
        }
    }
}

void UIWalker::WalkNode(GameObject& object, const UINode& parent, const Visitor& visit) {
    if (!object.activeInHierarchy()) {
        return;
    }
    UINode node = parent;
    node.object = &object;
    if (auto* rt = object.GetComponent<RectTransform>()) {
        node.toScreen = rt->ChildAffine(parent.toScreen, parent.rect);
        node.rect = rt->RectIn(parent.rect);
    }
    if (auto* group = object.GetComponent<CanvasGroup>(); group && group->enabled()) {
        float alpha = std::clamp(group->alpha, 0.0f, 1.0f);
        node.alpha = group->ignoreParentGroups ? alpha : parent.alpha * alpha;
        node.blocksRaycasts = group->ignoreParentGroups ? group->blocksRaycasts
                                                        : parent.blocksRaycasts && group->blocksRaycasts;
    }
    visit(node);
    for (Transform* child : object.transform().children()) {
        WalkNode(child->gameObject(), node, visit);
    }
}

}  // namespace Platform::UI

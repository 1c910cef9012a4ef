#include "Platform/UI/LayoutGroup.h"

#include <algorithm>

#include "Platform/Core/GameObject.h"
#include "Platform/UI/LayoutElement.h"
#include "Platform/UI/LayoutUtility.h"
#include "Platform/UI/RectTransform.h"

namespace Platform::UI {

namespace {

float AxisOf(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// Fraction of free space before the children: 0 at the left/top, 0.5 centred, 1 at the right/bottom.
float AlignFraction(TextAnchor a, int axis) {
    int index = static_cast<int>(a);
    int column = index % 3;
    int row = index / 3;
    return (axis == 0 ? column : row) * 0.5f;
}

// Places a child with its rectangle starting `inset` from the group's left (axis 0) or top edge.
void PlaceChild(RectTransform& child, int axis, float inset, float size) {
    child.SetAnchorMin({0, 1});
    child.SetAnchorMax({0, 1});
    Vector2 delta = child.sizeDelta();
    Vector2 position = child.anchoredPosition();
    Vector2 pivot = child.pivot();
    if (axis == 0) {
        delta.x = size;
        position.x = inset + size * pivot.x;
    } else {
        delta.y = size;
        position.y = -(inset + size * (1.0f - pivot.y));
    }
    child.SetSizeDelta(delta);
    child.SetAnchoredPosition(position);
}

}  // namespace

void LayoutGroup::Awake() {
    if (!GetComponent<RectTransform>()) {
        gameObject().AddComponent<RectTransform>();
    }
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> children;
    for (Transform* t : transform().children()) {
        GameObject& child = t->gameObject();
        if (!child.activeSelf()) {
            continue;
        }
        auto* rt = child.GetComponent<RectTransform>();
        if (!rt) {
            continue;
        }
        if (auto* e = child.GetComponent<LayoutElement>(); e && e->enabled() && e->ignoreLayout) {
            continue;
        }
        children.push_back(rt);
    }
    return children;
}

void LayoutGroup::Arrange() {
    auto* own = GetComponent<RectTransform>();
    if (!own) {
        return;
    }
    Rect r = own->rect();
    auto children = LayoutChildren();
    int along = vertical ? 1 : 0;
    for (int axis = 0; axis < 2; ++axis) {
        float inner =
            axis == 0 ? r.width - padding.left - padding.right : r.height - padding.top - padding.bottom;
        float start = axis == 0 ? padding.left : padding.top;
        bool controls = axis == 0 ? childControlWidth : childControlHeight;
        bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
        std::vector<float> sizes;
        std::vector<float> flexible;
        for (RectTransform* child : children) {
            LayoutUtility::Sizes s = LayoutUtility::Of(child->gameObject());
            sizes.push_back(controls ? AxisOf(s.preferred, axis) : AxisOf(child->size(), axis));
            flexible.push_back(expand ? std::max(1.0f, AxisOf(s.flexible, axis)) : AxisOf(s.flexible, axis));
        }
        if (axis != along) {
            for (size_t i = 0; i < children.size(); ++i) {
                float size = controls && expand ? inner : sizes[i];
                float offset = start + (inner - size) * AlignFraction(childAlignment, axis);
                PlaceChild(*children[i], axis, offset, size);
            }
            continue;
        }
        float total = 0;
        float flexTotal = 0;
        for (size_t i = 0; i < sizes.size(); ++i) {
            total += sizes[i];
            flexTotal += flexible[i];
        }
        if (children.size() > 1) {
            total += spacing * static_cast<float>(children.size() - 1);
        }
        float free = inner - total;
        float position = start;
        if (free > 0 && controls && flexTotal > 0) {
            for (size_t i = 0; i < sizes.size(); ++i) {
                sizes[i] += free * flexible[i] / flexTotal;
            }
        } else if (free > 0) {
            position += free * AlignFraction(childAlignment, axis);
        }
        for (size_t i = 0; i < children.size(); ++i) {
            PlaceChild(*children[i], axis, position, sizes[i]);
            position += sizes[i] + spacing;
        }
    }
}

}  // namespace Platform::UI

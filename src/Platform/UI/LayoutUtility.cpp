#include "Platform/UI/LayoutUtility.h"

#include <algorithm>

#include "Platform/Core/GameObject.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/LayoutElement.h"
#include "Platform/UI/LayoutGroup.h"
#include "Platform/UI/RectTransform.h"

namespace Platform::UI {

namespace {

float& Axis(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float AxisOf(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

LayoutUtility::Sizes GroupSizes(const LayoutGroup& group) {
    LayoutUtility::Sizes s;
    int along = group.IsVertical() ? 1 : 0;
    auto children = group.LayoutChildren();
    for (int axis = 0; axis < 2; ++axis) {
        float pad =
            axis == 0 ? group.padding.left + group.padding.right : group.padding.top + group.padding.bottom;
        bool controls = axis == 0 ? group.childControlWidth : group.childControlHeight;
        float minTotal = 0;
        float prefTotal = 0;
        for (RectTransform* child : children) {
            LayoutUtility::Sizes c = LayoutUtility::Of(child->gameObject());
            float childMin = controls ? AxisOf(c.min, axis) : AxisOf(child->size(), axis);
            float childPref = controls ? AxisOf(c.preferred, axis) : AxisOf(child->size(), axis);
            if (axis == along) {
                minTotal += childMin;
                prefTotal += childPref;
            } else {
                minTotal = std::max(minTotal, childMin);
                prefTotal = std::max(prefTotal, childPref);
            }
        }
        if (axis == along && children.size() > 1) {
            float gaps = group.spacing * static_cast<float>(children.size() - 1);
            minTotal += gaps;
            prefTotal += gaps;
        }
        Axis(s.min, axis) = minTotal + pad;
        Axis(s.preferred, axis) = prefTotal + pad;
    }
    return s;
}

}  // namespace

LayoutUtility::Sizes LayoutUtility::Of(const GameObject& object) {
    Sizes s;
    if (auto* group = object.GetComponent<LayoutGroup>(); group && group->enabled()) {
        s = GroupSizes(*group);
    } else {
        for (Graphic* g : object.GetComponents<Graphic>()) {
            if (!g->enabled()) {
                continue;
            }
            Vector2 p = g->PreferredSize();
            s.preferred = {std::max(s.preferred.x, p.x), std::max(s.preferred.y, p.y)};
        }
    }
    if (auto* e = object.GetComponent<LayoutElement>(); e && e->enabled()) {
        if (e->minWidth >= 0) {
            s.min.x = e->minWidth;
        }
        if (e->minHeight >= 0) {
            s.min.y = e->minHeight;
        }
        if (e->preferredWidth >= 0) {
            s.preferred.x = e->preferredWidth;
        }
        if (e->preferredHeight >= 0) {
            s.preferred.y = e->preferredHeight;
        }
        if (e->flexibleWidth >= 0) {
            s.flexible.x = e->flexibleWidth;
        }
        if (e->flexibleHeight >= 0) {
            s.flexible.y = e->flexibleHeight;
        }
    }
    s.preferred = {std::max(s.preferred.x, s.min.x), std::max(s.preferred.y, s.min.y)};
    return s;
}

float LayoutUtility::Preferred(const GameObject& object, int axis) {
    return AxisOf(Of(object).preferred, axis);
}

}  // namespace Platform::UI

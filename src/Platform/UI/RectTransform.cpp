#include "Platform/UI/RectTransform.h"

#include "Platform/Core/GameObject.h"
#include "Platform/UI/Canvas.h"

namespace Platform::UI {

namespace {

Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}
Vector2 OneMinus(Vector2 a) {
    return {1.0f - a.x, 1.0f - a.y};
}

}  // namespace

Vector2 RectTransform::offsetMin() const {
    return position - Mul(delta, pivotPoint);
}

Vector2 RectTransform::offsetMax() const {
    return position + Mul(delta, OneMinus(pivotPoint));
}

void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 change = v - offsetMin();
    delta -= change;
    position += Mul(change, OneMinus(pivotPoint));
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 change = v - offsetMax();
    delta += change;
    position += Mul(change, pivotPoint);
}

void RectTransform::Set(Vector2 anchorMinValue, Vector2 anchorMaxValue, Vector2 pivotValue,
                        Vector2 anchoredPositionValue, Vector2 sizeDeltaValue) {
    minAnchor = anchorMinValue;
    maxAnchor = anchorMaxValue;
    pivotPoint = pivotValue;
    position = anchoredPositionValue;
    delta = sizeDeltaValue;
}

void RectTransform::Stretch(Vector2 insetMin, Vector2 insetMax) {
    minAnchor = {0, 0};
    maxAnchor = {1, 1};
    SetOffsetMin(insetMin);
    SetOffsetMax(Vector2{-insetMax.x, -insetMax.y});
}

RectTransform* RectTransform::ParentRect() const {
    if (gameObject().GetComponent<Canvas>() && Canvas::IsRoot(gameObject())) {
        return nullptr;
    }
    Transform* up = transform().parent();
    return up ? up->gameObject().GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::RectIn(const Rect& parentRect) const {
    Vector2 parentSize{parentRect.width, parentRect.height};
    Vector2 span = Mul(maxAnchor - minAnchor, parentSize);
    Vector2 sizeValue = span + delta;
    return {-pivotPoint.x * sizeValue.x, -pivotPoint.y * sizeValue.y, sizeValue.x, sizeValue.y};
}

Affine2 RectTransform::ChildAffine(const Affine2& parentToScreen, const Rect& parentRect) const {
    Vector2 parentMin{parentRect.x, parentRect.y};
    Vector2 parentSize{parentRect.width, parentRect.height};
    Vector2 anchorLow = parentMin + Mul(minAnchor, parentSize);
    Vector2 span = Mul(maxAnchor - minAnchor, parentSize);
    Vector2 pivotInParent = anchorLow + Mul(span, pivotPoint) + position;
    Vector3 scale = transform().localScale();
    return parentToScreen.Then(pivotInParent, scale.x, scale.y);
}

Rect RectTransform::rect() const {
    if (Canvas* canvas = gameObject().GetComponent<Canvas>(); canvas && Canvas::IsRoot(gameObject())) {
        return canvas->RootRect();
    }
    RectTransform* parent = ParentRect();
    return RectIn(parent ? parent->rect() : Rect{});
}

Affine2 RectTransform::LocalToScreen() const {
    if (Canvas* canvas = gameObject().GetComponent<Canvas>(); canvas && Canvas::IsRoot(gameObject())) {
        return canvas->RootToScreen();
    }
    RectTransform* parent = ParentRect();
    if (!parent) {
        return ChildAffine(Affine2{}, Rect{});
    }
    return ChildAffine(parent->LocalToScreen(), parent->rect());
}

Rect RectTransform::ScreenRect() const {
    return LocalToScreen().ApplyRect(rect());
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    Rect r = ScreenRect();
    return screenPoint.x >= r.x && screenPoint.x <= r.xMax() && screenPoint.y >= r.y &&
           screenPoint.y <= r.yMax();
}

}  // namespace Platform::UI

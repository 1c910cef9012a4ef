#include "Platform/UI/Affine2.h"

#include <algorithm>

namespace Platform::UI {

Rect Affine2::ApplyRect(const Rect& r) const {
    Vector2 a = Apply({r.x, r.y});
    Vector2 b = Apply({r.xMax(), r.yMax()});
    float x0 = std::min(a.x, b.x);
    float y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
}

}  // namespace Platform::UI

#include "Platform/Services/Ads/AdSize.h"

#include <algorithm>
#include <cmath>

namespace Platform::Ads {

AdSize AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width) {
    // The height depends on the screen the banner lands on, so it is settled when the view is laid
    // out; 0 marks "adaptive, not yet measured".
    AdSize size(width, 0);
    size.adaptive = true;
    return size;
}

int AdSize::AdaptiveHeight(float widthPoints, float screenHeightPoints) {
    const int proportional = static_cast<int>(std::lround(widthPoints * 50.0f / 320.0f));
    const int height = std::clamp(proportional, 50, 90);
    const int screenCap = std::max(32, static_cast<int>(std::floor(screenHeightPoints * 0.15f)));
    return std::min(height, screenCap);
}

}  // namespace Platform::Ads

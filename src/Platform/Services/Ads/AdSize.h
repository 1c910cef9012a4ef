#pragma once

namespace Platform::Ads {

// A banner's size in points (density-independent pixels). The fixed banner is 320 x 50; an
// anchored adaptive banner spans the width it is given (FullWidth: the safe area's width) with the
// height phone banners use for that width.
class AdSize {
  public:
    static constexpr int FullWidth = -1;

    constexpr AdSize(int width, int height) : width(width), height(height) {}

    static constexpr AdSize Banner() { return AdSize(320, 50); }
    static AdSize GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width);

    // The height of an anchored adaptive banner `widthPoints` wide on a screen `screenHeightPoints`
    // tall: the fixed banner's proportion, at least 50 and at most 90 points, and never more than
    // 15% of the screen's height, so a landscape phone keeps most of its screen.
    static int AdaptiveHeight(float widthPoints, float screenHeightPoints);

    int Width() const { return width; }
    int Height() const { return height; }
    bool IsAdaptive() const { return adaptive; }

    bool operator==(const AdSize&) const = default;

  private:
    int width;
    int height;
    bool adaptive = false;
};

}  // namespace Platform::Ads

#pragma once

#include <functional>
#include <memory>

#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Core/Rect.h"
#include "Platform/Services/Ads/AdPosition.h"
#include "Platform/Services/Ads/AdSize.h"

namespace Platform::UI {
class Image;
class RectTransform;
}  // namespace Platform::UI

namespace Platform::Ads {

// The on-screen part of a loaded banner: a canvas above the app's UI holding the creative, laid out
// every frame at the top or bottom edge of the safe area, so it follows rotations and resizes.
class BannerAdView : public Component {
  public:
    AdSize size = AdSize::Banner();
    AdPosition position = AdPosition::Top;
    std::function<void()> onClicked;

    // Builds the view on `object` (a fresh root object).
    static BannerAdView& Create(GameObject& object, AdSize size, AdPosition position);

    // Where the banner is on the screen, in pixels from the lower-left corner.
    Rect ScreenRect() const { return placed; }
    // The banner's rectangle for this screen: full safe-area width for adaptive banners (at most the
    // fixed width for the fixed size), its height in points times the screen's pixel ratio.
    static Rect Layout(AdSize size, AdPosition position);

  protected:
    void Update() override;

  private:
    void Relayout();

    Handle<UI::RectTransform> creativeRect;
    Handle<UI::Image> creativeImage;
    Rect placed;
};

}  // namespace Platform::Ads

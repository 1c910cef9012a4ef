#include "Platform/Services/Ads/BannerAdView.h"

#include <algorithm>
#include <cmath>

#include "Platform/Application/Screen.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Scene.h"
#include "Platform/Graphics/Sprite.h"
#include "Platform/Graphics/Texture.h"
#include "Platform/Services/Ads/TestAdCreative.h"
#include "Platform/Services/Ads/TestAdNetwork.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"

namespace Platform::Ads {

BannerAdView& BannerAdView::Create(GameObject& object, AdSize size, AdPosition position) {
    auto scope = object.scene().BeginBuild();
    TestAdCreative::MakePixelCanvas(object, TestAdNetwork::BannerSortingOrder);
    auto& creative = object.scene().CreateObject("Creative", object);
    auto& rect = TestAdCreative::Place(creative, 0, 0, 1, 1);
    auto& image = TestAdCreative::AddImage(creative, Color::White());
    auto& button = creative.AddComponent<UI::Button>();
    button.transition = UI::Selectable::Transition::None;
    auto& view = object.AddComponent<BannerAdView>();
    view.size = size;
    view.position = position;
    view.creativeRect = rect;
    view.creativeImage = image;
    button.onClick.AddListener(view, [&view] {
        if (view.onClicked) view.onClicked();
    });
    view.Relayout();
    return view;
}

Rect BannerAdView::Layout(AdSize size, AdPosition position) {
    const Rect safe = Screen::safeArea();
    const float ratio = std::max(Screen::dpi() / 160.0f, 0.01f);
    const float safeWidthPoints = safe.width / ratio;
    float widthPoints = static_cast<float>(size.Width());
    float heightPoints = static_cast<float>(size.Height());
    if (size.IsAdaptive()) {
        widthPoints = size.Width() == AdSize::FullWidth
                          ? safeWidthPoints
                          : std::min(static_cast<float>(size.Width()), safeWidthPoints);
        heightPoints = static_cast<float>(AdSize::AdaptiveHeight(widthPoints, safe.height / ratio));
    }
    const float width = std::round(widthPoints * ratio);
    const float height = std::round(heightPoints * ratio);
    const float x = std::round(safe.x + (safe.width - width) / 2);
    const float y = position == AdPosition::Top ? safe.yMax() - height : safe.y;
    return Rect{x, y, width, height};
}

void BannerAdView::Update() {
    Relayout();
}

void BannerAdView::Relayout() {
    const Rect wanted = Layout(size, position);
    if (!creativeRect || !creativeImage) return;
    if (wanted.x == placed.x && wanted.y == placed.y && wanted.width == placed.width &&
        wanted.height == placed.height && creativeImage->sprite)
        return;
    const bool resized =
        wanted.width != placed.width || wanted.height != placed.height || !creativeImage->sprite;
    placed = wanted;
    TestAdCreative::Place(creativeRect->gameObject(), placed.x, placed.y, placed.width, placed.height);
    if (resized) {
        auto texture =
            TestAdCreative::PaintBanner(static_cast<int>(placed.width), static_cast<int>(placed.height));
        creativeImage->sprite = Sprite::Create(texture);
    }
}

}  // namespace Platform::Ads

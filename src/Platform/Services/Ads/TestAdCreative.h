#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "Platform/Graphics/Color.h"

namespace Platform {
class GameObject;
class Texture;
namespace UI {
class Canvas;
class Image;
class RectTransform;
class Text;
}  // namespace UI
}  // namespace Platform

namespace Platform::Ads {

// The test network's procedural creatives and the small UI pieces its views are made of.
class TestAdCreative {
  public:
    static constexpr Color BannerBackground = Color::FromBytes(250, 244, 214);
    static constexpr Color BannerAccent = Color::FromBytes(46, 125, 50);
    static constexpr Color Backdrop = Color::FromBytes(18, 22, 30);

    // A banner creative of `width` x `height` pixels: a pale card with a green edge, a badge and the
    // label "Test ad", so nobody mistakes it for a real advertisement.
    static std::shared_ptr<Texture> PaintBanner(int width, int height);
    // The badge and the label in the runtime's language ("AD" / "Test ad", "广告" / "测试广告",
    // "廣告" / "測試廣告"), so that a Chinese screen does not carry an English strip.
    struct Label {
        std::string_view badge;
        std::string_view text;
    };
    static Label LabelFor(std::string_view languageCode);
    // The card in the middle of a full-screen ad.
    static std::shared_ptr<Texture> PaintFullScreenCard(int width, int height, std::string_view format);

    // Pixels per point of a phone's screen here: the screen's own density, except that a window
    // smaller in points than a phone's narrowest screen (a desktop window reporting 96 dpi) is read
    // as that phone, so that the views fill it as they would fill the phone rather than shrinking to
    // a corner with 9-pixel text and a close control too small for a finger.
    static float PixelsPerPhonePoint();

    // A root canvas laid out in screen pixels, above the app's canvases.
    static UI::Canvas& MakePixelCanvas(GameObject& object, int sortingOrder);
    // A node placed by its lower-left corner and size in screen pixels.
    static UI::RectTransform& Place(GameObject& object, float x, float y, float width, float height);
    static UI::Image& AddImage(GameObject& object, Color color);
    static UI::Text& AddLabel(GameObject& object, std::string text, int fontSize, Color color);
};

}  // namespace Platform::Ads

#include "Platform/Services/Ads/TestAdCreative.h"

#include <algorithm>
#include <utility>

#include "Platform/Application/Screen.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Texture.h"
#include "Platform/Graphics/TexturePainter.h"
#include "Platform/Runtime/Runtime.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"

namespace Platform::Ads {

namespace {
// A phone's narrowest screens are about 360 points wide and 640 tall.
constexpr float PHONE_SHORT_SIDE_POINTS = 360.0f;
constexpr float PHONE_LONG_SIDE_POINTS = 640.0f;
}  // namespace

float TestAdCreative::PixelsPerPhonePoint() {
    const auto width = static_cast<float>(Screen::width());
    const auto height = static_cast<float>(Screen::height());
    const float asPhone = std::min(std::min(width, height) / PHONE_SHORT_SIDE_POINTS,
                                   std::max(width, height) / PHONE_LONG_SIDE_POINTS);
    return std::max({Screen::dpi() / 160.0f, asPhone, 0.01f});
}

TestAdCreative::Label TestAdCreative::LabelFor(std::string_view languageCode) {
    if (languageCode.substr(0, 2) != "zh") {
        return {"AD", "Test ad"};
    }
    for (std::string_view mark : {"Hant", "TW", "HK", "MO"}) {
        if (languageCode.find(mark) != std::string_view::npos) {
            return {"廣告", "測試廣告"};
        }
    }
    return {"广告", "测试广告"};
}

namespace {

TestAdCreative::Label CurrentLabel() {
    Runtime* runtime = Runtime::TryCurrent();
    return TestAdCreative::LabelFor(runtime != nullptr ? runtime->Translations().CurrentLanguage()
                                                       : std::string_view("en"));
}

}  // namespace

std::shared_ptr<Texture> TestAdCreative::PaintBanner(int width, int height) {
    width = std::max(width, 8);
    height = std::max(height, 8);
    auto texture = Texture::Create(width, height, Color32::From(BannerBackground));
    TexturePainter painter(*texture);
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    const float edge = std::max(2.0f, h * 0.06f);
    painter.StrokeRect(edge / 2, edge / 2, w - edge, h - edge, edge, BannerAccent);
    // A badge on the left, as test creatives carry, and the label beside it.
    const float badge = h * 0.56f;
    painter.FillRoundedRect(h * 0.22f, (h - badge) / 2, badge * 1.6f, badge, badge * 0.2f, BannerAccent);
    const Label label = CurrentLabel();
    painter.DrawTextCentered(label.badge, *Font::Default(), static_cast<int>(badge * 0.6f),
                             h * 0.22f + badge * 0.8f, h / 2, Color::White());
    painter.DrawTextCentered(label.text, *Font::Default(), static_cast<int>(h * 0.42f), w / 2 + badge * 0.5f,
                             h / 2, Color::FromBytes(33, 33, 33));
    return texture;
}

std::shared_ptr<Texture> TestAdCreative::PaintFullScreenCard(int width, int height, std::string_view format) {
    width = std::max(width, 16);
    height = std::max(height, 16);
    auto texture = Texture::Create(width, height);
    TexturePainter painter(*texture);
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    painter.FillRoundedRect(0, 0, w, h, w * 0.05f, BannerBackground);
    painter.StrokeRoundedRect(w * 0.02f, w * 0.02f, w * 0.96f, h - w * 0.04f, w * 0.04f, w * 0.015f,
                              BannerAccent);
    const int titleSize = static_cast<int>(w * 0.12f);
    painter.DrawTextCentered(CurrentLabel().text, *Font::Default(), titleSize, w / 2, h * 0.38f,
                             Color::FromBytes(33, 33, 33));
    painter.DrawTextCentered(format, *Font::Default(), titleSize / 2, w / 2, h * 0.58f, BannerAccent);
    return texture;
}

UI::Canvas& TestAdCreative::MakePixelCanvas(GameObject& object, int sortingOrder) {
    auto& canvas = object.AddComponent<UI::Canvas>();
    canvas.scaleMode = UI::Canvas::ScaleMode::ConstantPixelSize;
    canvas.constantScaleFactor = 1.0f;
    canvas.sortingOrder = sortingOrder;
    return canvas;
}

UI::RectTransform& TestAdCreative::Place(GameObject& object, float x, float y, float width, float height) {
    auto* rect = object.GetComponent<UI::RectTransform>();
    if (rect == nullptr) rect = &object.AddComponent<UI::RectTransform>();
    rect->Set({0, 0}, {0, 0}, {0, 0}, {x, y}, {width, height});
    return *rect;
}

UI::Image& TestAdCreative::AddImage(GameObject& object, Color color) {
    auto& image = object.AddComponent<UI::Image>();
    image.color = color;
    return image;
}

UI::Text& TestAdCreative::AddLabel(GameObject& object, std::string text, int fontSize, Color color) {
    auto& label = object.AddComponent<UI::Text>();
    label.SetText(std::move(text));
    label.fontSize = fontSize;
    label.color = color;
    label.alignment = UI::TextAnchor::MiddleCenter;
    label.raycastTarget = false;
    return label;
}

}  // namespace Platform::Ads

#include "Platform/Services/Ads/FullScreenAdView.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "Platform/Application/Screen.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Scene.h"
#include "Platform/Graphics/Sprite.h"
#include "Platform/Graphics/Texture.h"
#include "Platform/Runtime/Runtime.h"
#include "Platform/Runtime/Time.h"
#include "Platform/Services/Ads/TestAdCreative.h"
#include "Platform/Services/Ads/TestAdNetwork.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"

namespace Platform::Ads {

namespace {

float PixelRatio() {
    return std::max(Screen::dpi() / 160.0f, 0.01f);
}

// Seconds until a count-down of `remaining` seconds, shown in whole seconds rounded up, shows the
// next number.
double UntilNextCountdownStep(double remaining) {
    const double step = std::fmod(remaining, 1.0);
    return step > 0.0 ? step : 1.0;
}

}  // namespace

FullScreenAdView& FullScreenAdView::Create(GameObject& object, const std::string& format, double closeSeconds,
                                           double rewardSeconds) {
    auto scope = object.scene().BeginBuild();
    Scene& scene = object.scene();
    TestAdCreative::MakePixelCanvas(object, TestAdNetwork::FullScreenSortingOrder);

    // The backdrop is a touch-blocking graphic over the whole screen: nothing below gets a press.
    auto& backdrop = scene.CreateObject("Backdrop", object);
    backdrop.AddComponent<UI::RectTransform>().Stretch();
    TestAdCreative::AddImage(backdrop, TestAdCreative::Backdrop);

    auto& card = scene.CreateObject("Creative", object);
    TestAdCreative::Place(card, 0, 0, 1, 1);
    TestAdCreative::AddImage(card, Color::White());
    auto& cardButton = card.AddComponent<UI::Button>();
    cardButton.transition = UI::Selectable::Transition::None;

    auto& countdown = scene.CreateObject("Countdown", object);
    TestAdCreative::Place(countdown, 0, 0, 1, 1);
    auto& countdownText = TestAdCreative::AddLabel(countdown, "", 16, Color::White());

    auto& close = scene.CreateObject("Close", object);
    TestAdCreative::Place(close, 0, 0, 1, 1);
    TestAdCreative::AddImage(close, Color::FromBytes(255, 255, 255, 230));
    auto& closeButton = close.AddComponent<UI::Button>();
    auto& closeMark = scene.CreateObject("Label", close);
    closeMark.AddComponent<UI::RectTransform>().Stretch();
    auto& closeText = TestAdCreative::AddLabel(closeMark, "X", 16, TestAdCreative::Backdrop);

    auto& view = object.AddComponent<FullScreenAdView>();
    view.closeButton = closeButton;
    view.creativeButton = cardButton;
    view.countdownLabel = countdownText;
    view.closeLabel = closeText;
    view.shownAt = Time::RealTime();
    view.closeAfter = std::max(0.0, closeSeconds);
    view.rewardAfter = rewardSeconds;
    closeButton.onClick.AddListener(view, [&view] { view.Close(); });
    cardButton.onClick.AddListener(view, [&view] {
        if (view.onClicked) view.onClicked();
    });
    auto cardTexture = TestAdCreative::PaintFullScreenCard(360, 480, format);
    card.GetComponent<UI::Image>()->sprite = Sprite::Create(cardTexture);
    view.Layout();
    view.Refresh();
    return view;
}

bool FullScreenAdView::CanClose() const {
    return !closed && Time::RealTime() - shownAt >= closeAfter;
}

std::string FullScreenAdView::CountdownText() const {
    return countdownLabel ? countdownLabel->text() : "";
}

void FullScreenAdView::Close() {
    if (!CanClose()) return;
    closed = true;
    if (onClosed) onClosed();
}

void FullScreenAdView::Update() {
    if (closed) return;
    if (rewardAfter >= 0.0 && !rewarded && Time::RealTime() - shownAt >= rewardAfter) {
        rewarded = true;
        if (onRewardEarned) onRewardEarned();
    }
    Layout();
    Refresh();
    // The count-downs change their labels at whole seconds: the frame loop wakes for each.
    const double elapsed = Time::RealTime() - shownAt;
    if (!CanClose()) Runtime::Current().RequestFrameAfter(UntilNextCountdownStep(closeAfter - elapsed));
    if (rewardAfter >= 0.0 && !rewarded)
        Runtime::Current().RequestFrameAfter(UntilNextCountdownStep(rewardAfter - elapsed));
}

void FullScreenAdView::Layout() {
    const Rect safe = Screen::safeArea();
    const float ratio = PixelRatio();
    // A finger's target: at least 44 points square, inside the safe area.
    const float closeSize = std::round(CloseControlPoints * ratio);
    const float margin = std::round(12.0f * ratio);
    if (closeButton) {
        TestAdCreative::Place(closeButton->gameObject(), safe.xMax() - margin - closeSize,
                              safe.yMax() - margin - closeSize, closeSize, closeSize);
    }
    if (closeLabel) closeLabel->fontSize = static_cast<int>(24.0f * ratio);
    // Upright 3:4, and on a screen held sideways as tall as leaves the count-down below it.
    const float cardWidth = std::round(
        std::min({safe.width * 0.8f, 360.0f * ratio, (safe.height - 2 * (48.0f * ratio + margin)) * 0.75f}));
    const float cardHeight = std::round(cardWidth * 4.0f / 3.0f);
    const float cardX = std::round(safe.x + (safe.width - cardWidth) / 2);
    const float cardY = std::round(safe.y + (safe.height - cardHeight) / 2);
    if (creativeButton)
        TestAdCreative::Place(creativeButton->gameObject(), cardX, cardY, cardWidth, cardHeight);
    if (countdownLabel) {
        countdownLabel->fontSize = static_cast<int>(16.0f * ratio);
        TestAdCreative::Place(countdownLabel->gameObject(), safe.x, cardY - 48.0f * ratio, safe.width,
                              40.0f * ratio);
    }
}

void FullScreenAdView::Refresh() {
    const double elapsed = Time::RealTime() - shownAt;
    const bool canClose = CanClose();
    if (closeButton) closeButton->interactable = canClose;
    if (closeLabel) closeLabel->color.a = canClose ? 1.0f : 0.35f;
    if (!countdownLabel) return;
    std::string line;
    if (rewardAfter >= 0.0) {
        line = rewarded ? "Reward granted"
                        : fmt::format("Reward in {} s", static_cast<int>(std::ceil(rewardAfter - elapsed)));
    }
    if (!canClose) {
        if (!line.empty()) line += ", ";
        line += fmt::format("Close in {} s", static_cast<int>(std::ceil(closeAfter - elapsed)));
    }
    countdownLabel->SetText(line);
}

}  // namespace Platform::Ads

#include "App/Scene/UiBuild.h"

#include "App/ComponentsUI/Buttons/ButtonScaledAnim.h"
#include "Platform/Core/Scene.h"
#include "Platform/Tweens/Ease.h"

namespace App::Scenes {

using Platform::AnimatedProperty;
using Platform::AnimationState;
using Platform::AnimationTrack;

Platform::UI::RectTransform& UiBuild::Node(Platform::GameObject& parent, const std::string& name) {
    return parent.scene().CreateObject(name, parent).AddComponent<Platform::UI::RectTransform>();
}

Platform::UI::RectTransform& UiBuild::Fill(Platform::GameObject& parent, const std::string& name,
                                           float inset) {
    auto& rect = Node(parent, name);
    rect.Stretch({inset, inset}, {inset, inset});
    return rect;
}

Platform::UI::Image& UiBuild::Image(Platform::GameObject& object, std::shared_ptr<Platform::Sprite> sprite,
                                    Platform::Color color, bool raycast) {
    auto& image = object.AddComponent<Platform::UI::Image>();
    image.sprite = std::move(sprite);
    image.color = color;
    image.raycastTarget = raycast;
    return image;
}

Platform::UI::Text& UiBuild::Text(Platform::GameObject& object, std::string text, int size,
                                  Platform::Color color, Platform::UI::TextAnchor alignment) {
    auto& label = object.AddComponent<Platform::UI::Text>();
    label.SetText(std::move(text));
    label.fontSize = size;
    label.color = color;
    label.alignment = alignment;
    label.raycastTarget = false;
    return label;
}

namespace {

AnimationTrack Track(AnimatedProperty property, float start, float duration, std::array<float, 3> to,
                     std::optional<std::array<float, 3>> from, Platform::Ease ease) {
    AnimationTrack track;
    track.property = property;
    track.start = start;
    track.duration = duration;
    track.to = to;
    if (from) {
        track.from = *from;
        track.hasFrom = true;
    }
    track.easing = AnimationTrack::Curve(ease);
    return track;
}

}  // namespace

Platform::UI::Button& UiBuild::LabelButton(Platform::GameObject& parent, const std::string& name,
                                           const UiArt& art, Platform::Vector2 anchor,
                                           Platform::Vector2 position, Platform::Vector2 size,
                                           const std::string& label, UiArt::ButtonStyle style,
                                           int labelSize) {
    auto& rect = Node(parent, name);
    rect.Set(anchor, anchor, anchor, position, size);
    const int textSize = labelSize > 0 ? labelSize : static_cast<int>(size.y * 0.34f);
    Image(rect.gameObject(), art.Button(size, style, false, label, textSize), Platform::Color::White(), true);
    auto& button = rect.gameObject().AddComponent<Platform::UI::Button>();
    button.transition = Platform::UI::Selectable::Transition::SpriteSwap;
    button.spriteState.pressedSprite = art.Button(size, style, true, label, textSize);
    return button;
}

std::shared_ptr<const Platform::AnimatorController> UiBuild::PressController() {
    static const auto controller = [] {
        auto built = std::make_shared<Platform::AnimatorController>();
        AnimationState normal;
        normal.name = "Normal";
        normal.Add(Track(AnimatedProperty::LocalScale, 0.0f, 0.08f, {1, 1, 1}, std::nullopt,
                         Platform::Ease::OutQuad));
        AnimationState press;
        press.name = UI::ButtonScaledAnim::PRESS_STATE;
        press.Add(Track(AnimatedProperty::LocalScale, 0.0f, 0.1f, {0.9f, 0.9f, 1},
                        std::array<float, 3>{1, 1, 1}, Platform::Ease::OutQuad));
        built->AddState(normal).AddState(press);
        built->AddTransition(UI::ButtonScaledAnim::PRESS_STATE, "ToNormal", "Normal");
        built->SetDefaultState("Normal");
        return built;
    }();
    return controller;
}

std::shared_ptr<const Platform::AnimatorController> UiBuild::PopupController(float fromScale,
                                                                             float holdSeconds) {
    auto built = std::make_shared<Platform::AnimatorController>();
    const float showSeconds = 0.25f;
    AnimationState show;
    show.name = "PopupShow";
    show.Add(Track(AnimatedProperty::GroupAlpha, 0.0f, showSeconds * 0.8f, {1, 0, 0},
                   std::array<float, 3>{0, 0, 0}, Platform::Ease::OutQuad));
    show.Add(Track(AnimatedProperty::LocalScale, 0.0f, showSeconds, {1, 1, 1},
                   std::array<float, 3>{fromScale, fromScale, 1}, Platform::Ease::OutBack));
    if (holdSeconds > 0.0f) {
        // Nothing moves: the state only lasts until the image has been seen.
        show.Add(Track(AnimatedProperty::LocalScale, showSeconds, holdSeconds, {1, 1, 1},
                       std::array<float, 3>{1, 1, 1}, Platform::Ease::Linear));
    }
    AnimationState hide;
    hide.name = "PopupHide";
    hide.Add(
        Track(AnimatedProperty::GroupAlpha, 0.0f, 0.18f, {0, 0, 0}, std::nullopt, Platform::Ease::InQuad));
    hide.Add(Track(AnimatedProperty::LocalScale, 0.0f, 0.18f, {0.96f, 0.96f, 1}, std::nullopt,
                   Platform::Ease::InQuad));
    built->AddState(show).AddState(hide);
    return built;
}

}  // namespace App::Scenes

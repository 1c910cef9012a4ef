#pragma once

#include <memory>
#include <string>

#include "App/Scene/UiArt.h"
#include "Platform/Animation/AnimatorController.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Sprite.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"

namespace App::Scenes {

// Small steps of laying out UI in code, as an authoring tool's inspector would set them.
class UiBuild {
  public:
    UiBuild() = delete;

    static Platform::UI::RectTransform& Node(Platform::GameObject& parent, const std::string& name);
    // A node that fills its parent; negative insets reach beyond it (a backdrop that also covers a
    // popup's scale-in and the strips outside the safe area).
    static Platform::UI::RectTransform& Fill(Platform::GameObject& parent, const std::string& name,
                                             float inset = 0.0f);
    static Platform::UI::Image& Image(Platform::GameObject& object, std::shared_ptr<Platform::Sprite> sprite,
                                      Platform::Color color = Platform::Color::White(), bool raycast = false);
    static Platform::UI::Text& Text(
        Platform::GameObject& object, std::string text, int size, Platform::Color color,
        Platform::UI::TextAnchor alignment = Platform::UI::TextAnchor::MiddleCenter);
    // A button drawn by `art` with its label, anchored and pivoted at `anchor` (so `position` runs
    // from that edge), its pressed sprite swapped in while held. A label size of 0 is a third of the
    // button's height.
    static Platform::UI::Button& LabelButton(Platform::GameObject& parent, const std::string& name,
                                             const UiArt& art, Platform::Vector2 anchor,
                                             Platform::Vector2 position, Platform::Vector2 size,
                                             const std::string& label,
                                             UiArt::ButtonStyle style = UiArt::ButtonStyle::Dark,
                                             int labelSize = 0);
    // The "Press" animation of a scaled button: in, then back out when "ToNormal" is set; on real
    // time, so that it ends while the game is paused.
    static std::shared_ptr<const Platform::AnimatorController> PressController();
    // "PopupShow" (fade and scale in) and "PopupHide" (fade out), of `showSeconds`; the show state
    // holds for `holdSeconds` before it ends.
    static std::shared_ptr<const Platform::AnimatorController> PopupController(float fromScale,
                                                                               float holdSeconds);
};

}  // namespace App::Scenes

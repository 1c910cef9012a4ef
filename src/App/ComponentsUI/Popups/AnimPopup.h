#pragma once

#include "OrvoFramework/Common/Events/BindableEvents.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Core/Component.h"

namespace App::UI {

// A popup that plays the show and hide animations of its own animator; the animations call OnShown
// and OnHide when they end (bound in the popup's template).
class AnimPopup : public Platform::Component {
  public:
    static constexpr const char* SHOW_STATE = "PopupShow";
    static constexpr const char* HIDE_STATE = "PopupHide";

    OrvoFramework::VoidEvent OnPopupShownListener;
    OrvoFramework::VoidEvent OnPopupHideListener;

    void Show();
    void Hide();
    void OnShown();
    void OnHide();

  private:
    void Play(const char* state);
};

}  // namespace App::UI

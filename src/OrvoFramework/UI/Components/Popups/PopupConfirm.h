#pragma once

#include <memory>
#include <string>

#include "OrvoFramework/UI/Components/Popups/BaseAnimationPopup.h"
#include "Platform/Core/Handle.h"
#include "Platform/Graphics/Sprite.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"

namespace OrvoFramework::UI {

// A question with yes and no buttons. Yes only raises its event (the handler decides whether the
// popup closes); no raises its event and then closes the popup when AutoHidePopupOnNo. The scene
// binds the buttons' clicks to OnBtnYesClicked and OnBtnNoClicked.
class PopupConfirm : public BaseAnimationPopup {
  public:
    std::shared_ptr<Platform::Sprite> spriteBtnMainGreen;
    std::shared_ptr<Platform::Sprite> spriteBtnMainRed;
    Platform::Handle<Platform::UI::Text> txtTitle;
    Platform::Handle<Platform::UI::Text> txtMessage;
    Platform::Handle<Platform::UI::Text> txtBtnYes;
    Platform::Handle<Platform::UI::Text> txtBtnNo;
    Platform::Handle<Platform::UI::Image> ImgBtnYes;
    VoidEvent OnBtnYesClickEvent;
    VoidEvent OnBtnNoClickEvent;
    bool AutoHidePopupOnNo = true;

    void OnBtnYesClicked();
    void OnBtnNoClicked();
    void SetTitle(const std::string& title);
    void SetMessage(const std::string& message);
    void SetBtnYes(const std::string& text);
    void SetBtnNo(const std::string& text);
    void HideBtnYes();
    void UseButtonPositiveGreen();
    void UseButtonPositiveRed();
};

}  // namespace OrvoFramework::UI

#include "OrvoFramework/UI/Components/Popups/PopupConfirm.h"

#include "Platform/Core/GameObject.h"

namespace OrvoFramework::UI {
namespace {

void SetLabel(const Platform::Handle<Platform::UI::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

}  // namespace

void PopupConfirm::OnBtnYesClicked() {
    OnBtnYesClickEvent.Invoke();
}

void PopupConfirm::OnBtnNoClicked() {
    OnBtnNoClickEvent.Invoke();
    if (AutoHidePopupOnNo) Hide();
}

void PopupConfirm::SetTitle(const std::string& title) {
    SetLabel(txtTitle, title);
}

void PopupConfirm::SetMessage(const std::string& message) {
    SetLabel(txtMessage, message);
}

void PopupConfirm::SetBtnYes(const std::string& text) {
    SetLabel(txtBtnYes, text);
}

void PopupConfirm::SetBtnNo(const std::string& text) {
    SetLabel(txtBtnNo, text);
}

void PopupConfirm::HideBtnYes() {
    if (ImgBtnYes) ImgBtnYes->gameObject().SetActive(false);
}

void PopupConfirm::UseButtonPositiveGreen() {
    if (ImgBtnYes) ImgBtnYes->overrideSprite = spriteBtnMainGreen;
}

void PopupConfirm::UseButtonPositiveRed() {
    if (ImgBtnYes) ImgBtnYes->overrideSprite = spriteBtnMainRed;
}

}  // namespace OrvoFramework::UI

#include "App/Scene/BackButtonHandler.h"

#include "App/Data/LocalizedTerms.h"
#include "OrvoAdmob/Scripts/Components/AdsConsentManager.h"
#include "OrvoFramework/Common/Utils/LogUtils.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/Transform.h"
#include "Platform/Input/Input.h"
#include "Platform/Resources/Resources.h"
#include "Platform/UI/Dropdown.h"

namespace App::Scenes {

void BackButtonHandler::Update() {
    if (!AppState || !Platform::Input::GetKeyDown(Platform::KeyCode::Escape)) {
        return;
    }
    // A consent form lies over everything and takes the key, as a phone's dialog does.
    if (OrvoAdmob::AdsConsentManager::HandleBackButton()) {
        return;
    }
    if (IsQuitAsked()) {
        quitQuestion->OnBtnCancelClicked();
        return;
    }
    if (CloseOpenList()) {
        return;
    }
    if (takeBack && takeBack()) {
        return;
    }
    switch (AppState->CurrentScreen) {
        case Data::ScreenEnum::Game:
            if (gameUI && !gameUI->TakeBack()) gameUI->OnBtnPauseClicked();
            break;
        case Data::ScreenEnum::Settings:
            if (menu) menu->OnBtnSettingsDoneClicked();
            break;
        case Data::ScreenEnum::Menu:
            AskQuit();
            break;
    }
}

// An open drop-down list answers back first, as on a phone. Left open it would stay over the next
// screen, invisible there, and its blocker would take that screen's first touch.
bool BackButtonHandler::CloseOpenList() {
    for (auto* dropdown : scene().FindObjectsOfType<Platform::UI::Dropdown>()) {
        if (dropdown->IsExpanded()) {
            dropdown->Hide();
            return true;
        }
    }
    return false;
}

bool BackButtonHandler::IsQuitAsked() const {
    return quitQuestion && !quitQuestion->IsAnswered() && !quitQuestion->gameObject().IsBeingDestroyed();
}

void BackButtonHandler::AskQuit() {
    if (!PrefabPopupConfirm.IsSet() || !overlayParent) {
        return;
    }
    auto* question =
        Platform::Resources::Instantiate<UI::PopupConfirm>(PrefabPopupConfirm, &overlayParent->transform());
    if (question == nullptr) {
        OrvoFramework::LogUtils::Error("BackButtonHandler", "the quit question could not be created");
        return;
    }
    question->transform().SetAsLastSibling();
    question->OnConfirm.AddListener(*this, [this] {
        OrvoFramework::LogUtils::Log("BackButtonHandler", "quit chosen on the menu");
        if (quit) quit();
    });
    using Data::LocalizedTerms;
    question->Ask(LocalizedTerms::Text(LocalizedTerms::confirm_quit_title),
                  LocalizedTerms::Text(LocalizedTerms::confirm_quit_message),
                  LocalizedTerms::Text(LocalizedTerms::btn_quit_app),
                  LocalizedTerms::Text(LocalizedTerms::btn_stay), false);
    quitQuestion = *question;
}

}  // namespace App::Scenes

#include "App/Scene/BackButtonHandler.h"

#include "OrvoAdmob/Scripts/Components/AdsConsentManager.h"
#include "Platform/Core/Scene.h"
#include "Platform/Input/Input.h"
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
    if (CloseOpenList()) {
        return;
    }
    if (takeBack && takeBack()) {
        return;
    }
    switch (AppState->CurrentScreen) {
        case Data::ScreenEnum::Game:
            if (gameUI && !gameUI->HasOpenPopup()) gameUI->OnBtnPauseClicked();
            break;
        case Data::ScreenEnum::Settings:
            if (menu) menu->OnBtnSettingsDoneClicked();
            break;
        case Data::ScreenEnum::Menu:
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

}  // namespace App::Scenes

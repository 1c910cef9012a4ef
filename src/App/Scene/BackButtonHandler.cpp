#include "App/Scene/BackButtonHandler.h"

#include "OrvoAdmob/Scripts/Components/AdsConsentManager.h"
#include "Platform/Input/Input.h"

namespace App::Scenes {

void BackButtonHandler::Update() {
    if (!AppState || !Platform::Input::GetKeyDown(Platform::KeyCode::Escape)) {
        return;
    }
    // A consent form lies over everything and takes the key, as a phone's dialog does.
    if (OrvoAdmob::AdsConsentManager::HandleBackButton()) {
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

}  // namespace App::Scenes

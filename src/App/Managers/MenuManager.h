#pragma once

#include <memory>

#include "App/Data/AppState.h"
#include "App/Data/IGamePanelListener.h"
#include "App/Data/ScreenEnum.h"
#include "OrvoFramework/UI/Components/Panels/ShowHideCanvasGroup.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Event.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Handle.h"
#include "Platform/Resources/TemplateRef.h"
#include "Platform/UI/Button.h"

namespace App::Managers {

// Switches the scene's three screens (menu, game, settings), starts the app's services on the
// first frame under a loading cover, and opens the game after the menu's interstitial.
class MenuManager : public Platform::Component, public Data::IGamePanelListener {
  public:
    static constexpr const char* LOG_TAG = "MenuManager";
    static constexpr const char* INTERSTITIAL_AD_UNIT = "InsMenu";

    std::shared_ptr<Data::AppState> AppState;
    Platform::Handle<OrvoFramework::UI::ShowHideCanvasGroup> ShowHideCanvasGroup;
    Platform::Handle<Platform::UI::Button> btnStart;
    Platform::Handle<Platform::GameObject> Board;
    Platform::Handle<Platform::GameObject> TimeCountersParent;
    Platform::TemplateRef PrefabPopupLoading;

    void OnExitGame() override;

    // Bound to the menu's and the settings screen's buttons.
    void OnBtnStartGameClicked();
    void OnBtnSettingsClicked();
    void OnBtnSettingsDoneClicked();

    void ShowScreen(Data::ScreenEnum screen);
    // Raised after each ShowScreen with the screen now shown.
    Platform::Event<Data::ScreenEnum> OnScreenShown;

  protected:
    void Awake() override;
    void Start() override;

  private:
    void UpdateScreenContent(Data::ScreenEnum screenEnum);
    void SetGroupVisible(std::size_t index, bool visible);
    void ShowPreloadPanel();
    void OnAdInitialized();
    void AnimPreloadingPopup();
    void ShowGamePanel();
    void ApplyStartButtonSprites();
};

}  // namespace App::Managers

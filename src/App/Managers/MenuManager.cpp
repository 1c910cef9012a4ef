#include "App/Managers/MenuManager.h"

#include "App/ComponentsUI/Others/LoadingDelayCover.h"
#include "App/Data/LocalizedTerms.h"
#include "OrvoAdmob/Scripts/Components/AdsManager.h"
#include "OrvoFirebase/Crashlytics/Scripts/CrashlyticsManager.h"
#include "OrvoFramework/Common/Managers/AppCommonManager.h"
#include "OrvoFramework/Common/Utils/LogUtils.h"
#include "OrvoFramework/UI/Utils/CommonUIUtils.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/Transform.h"
#include "Platform/Resources/Resources.h"
#include "Platform/Runtime/Time.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"

namespace App::Managers {

using Data::ScreenEnum;
using OrvoAdmob::AdsManager;

namespace {
constexpr std::size_t MENU_GROUP = 0;
constexpr std::size_t GAME_GROUP = 1;
constexpr std::size_t SETTINGS_GROUP = 2;
}  // namespace

void MenuManager::Awake() {
    if (AppState) {
        AppState->GamePanelListener = Platform::Handle<Data::IGamePanelListener>(*this);
    }
    ApplyStartButtonSprites();
    ShowScreen(AppState ? AppState->InitialScreen : ScreenEnum::Menu);
}

void MenuManager::ApplyStartButtonSprites() {
    if (!btnStart) {
        return;
    }
    if (auto* image = btnStart->GetComponent<Platform::UI::Image>()) {
        image->sprite = Data::LocalizedTerms::ImgBtnStart();
        image->SetNativeSize();
    }
    btnStart->transition = Platform::UI::Selectable::Transition::SpriteSwap;
    btnStart->spriteState = {};
    btnStart->spriteState.pressedSprite = Data::LocalizedTerms::ImgBtnStartPressed();
}

void MenuManager::Start() {
    ShowPreloadPanel();
    OrvoFramework::AppCommonManager::Initialize();
    OrvoFirebase::Crashlytics::CrashlyticsManager::InitCrashlytics();
    Platform::Handle<MenuManager> self = *this;
    AdsManager::Initialize(*this, [self] {
        if (self) self->OnAdInitialized();
    });
}

void MenuManager::ShowPreloadPanel() {
    if (!AppState || !AppState->VirtualPreloadingEnabled()) {
        return;
    }
    Platform::Transform* parent = nullptr;
    if (ShowHideCanvasGroup && !ShowHideCanvasGroup->CanvasGroups.empty() &&
        ShowHideCanvasGroup->CanvasGroups[MENU_GROUP]) {
        parent = ShowHideCanvasGroup->CanvasGroups[MENU_GROUP]->transform().parent();
    }
    if (Platform::Resources::Instantiate<UI::LoadingDelayCover>(PrefabPopupLoading, parent) == nullptr) {
        OrvoFramework::LogUtils::Error(LOG_TAG, "the loading cover could not be created");
    }
}

void MenuManager::OnAdInitialized() {
    AdsManager::RequestInterstitialAd(INTERSTITIAL_AD_UNIT);
    AnimPreloadingPopup();
}

void MenuManager::AnimPreloadingPopup() {
    auto* cover = scene().FindFirstObjectOfType<UI::LoadingDelayCover>();
    if (cover != nullptr) {
        cover->AnimShow(AppState ? AppState->VirtualPreloadSecs() : 0.0f);
    }
}

void MenuManager::ShowScreen(ScreenEnum screen) {
    if (AppState) {
        AppState->CurrentScreen = screen;
    }
    UpdateScreenContent(screen);
    // The menu's and the settings' buttons act after a wait on game time; nothing on these screens
    // stops it, so whatever stopped it belonged to the game screen just left.
    if (screen != ScreenEnum::Game) {
        Platform::Time::SetTimeScale(1.0f);
    }
    OnScreenShown.Invoke(screen);
}

void MenuManager::SetGroupVisible(std::size_t index, bool visible) {
    if (!ShowHideCanvasGroup || index >= ShowHideCanvasGroup->CanvasGroups.size()) {
        return;
    }
    if (auto& group = ShowHideCanvasGroup->CanvasGroups[index]) {
        OrvoFramework::UI::CommonUIUtils::SetVisibility(*group, visible);
    }
}

void MenuManager::UpdateScreenContent(ScreenEnum screenEnum) {
    SetGroupVisible(MENU_GROUP, screenEnum == ScreenEnum::Menu);
    SetGroupVisible(GAME_GROUP, screenEnum == ScreenEnum::Game);
    SetGroupVisible(SETTINGS_GROUP, screenEnum == ScreenEnum::Settings);
    if (Board) {
        Board->SetActive(screenEnum != ScreenEnum::Settings);
    }
    if (TimeCountersParent) {
        TimeCountersParent->SetActive(screenEnum == ScreenEnum::Game);
    }
}

void MenuManager::OnBtnStartGameClicked() {
    Platform::Handle<MenuManager> self = *this;
    if (AdsManager::IsInterstitialAdAvailable()) {
        AdsManager::ShowInterstitialAd([self] {
            if (self) self->ShowGamePanel();
        });
    } else {
        ShowGamePanel();
    }
}

void MenuManager::ShowGamePanel() {
    AdsManager::DestroyInterstitialAd();
    ShowScreen(ScreenEnum::Game);
    if (AppState && AppState->MenuPanelListener) {
        AppState->MenuPanelListener->OnStartGame();
    }
}

void MenuManager::OnBtnSettingsClicked() {
    ShowScreen(ScreenEnum::Settings);
}

void MenuManager::OnBtnSettingsDoneClicked() {
    ShowScreen(ScreenEnum::Menu);
}

void MenuManager::OnExitGame() {
    ShowScreen(ScreenEnum::Menu);
}

}  // namespace App::Managers

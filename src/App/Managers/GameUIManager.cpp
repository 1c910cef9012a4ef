#include "App/Managers/GameUIManager.h"

#include "App/ComponentsUI/Popups/PopupConfirm.h"
#include "App/ComponentsUI/Popups/PopupGamePause.h"
#include "App/ComponentsUI/Popups/PopupGameResult.h"
#include "App/Data/LocalizedTerms.h"
#include "OrvoAdmob/Scripts/Components/AdsManager.h"
#include "OrvoFramework/Common/Utils/LogUtils.h"
#include "Platform/Core/Transform.h"
#include "Platform/Resources/Resources.h"

namespace App::Managers {

using CChess::Core::PieceColor;
using CChess::Core::PlayerType;
using OrvoAdmob::AdsManager;
using Platform::GameObject;

void GameUIManager::Start() {
    if (GameState) {
        GameState->GameEventTrigger = Platform::Handle<Data::IGameEventTrigger>(*this);
    }
    OnUndoMoveEnabled(false);
}

void GameUIManager::RequestBanner() {
    AdsManager::RequestBannerAd(BANNER_AD_UNIT, OrvoAdmob::BannerPosition::TOP,
                                OrvoAdmob::BannerAdSize::ADAPTIVE_BANNER);
}

void GameUIManager::OnGameInit() {
    OrvoFramework::LogUtils::Log(LOG_TAG, "OnGameInit");
    RequestBanner();
}

void GameUIManager::OnGameNew() {
    // Nothing of the game before may cover this one or keep its time stopped.
    ForgetShownGame();
    AdsManager::RequestInterstitialAd(INTERSTITIAL_AD_UNIT);
}

void GameUIManager::ForgetShownGame() {
    ++shownGame;
    leaving = false;
    CloseGamePopups();
}

void GameUIManager::LeaveShownGame() {
    ++shownGame;
    leaving = true;
    // Nothing of the game may go on under the interstitial (a clock running out, the computer's
    // move); the choice itself is carried out once the interstitial has closed.
    if (GameState && GameState->UIEventTrigger) {
        GameState->UIEventTrigger->OnLeaveGameChosen();
    }
}

void GameUIManager::OnUndoMoveEnabled(bool enabled) {
    if (btnUndoMove) {
        btnUndoMove->SetActive(enabled);
    }
}

void GameUIManager::OnGameWin(PieceColor winColor) {
    AdsManager::DestroyBannerAd();
    const bool computerWon = GameState && GameState->GetPlayerType(winColor) == PlayerType::Computer;
    const auto sprite =
        computerWon ? Data::LocalizedTerms::ImgResultLose() : Data::LocalizedTerms::ImgResultWin();
    // The far side's player reads a Black win of a two-human game upright.
    const bool turned = winColor == PieceColor::Black && GameState && GameState->IsTwoHuman();
    ShowResult(sprite, turned);
}

void GameUIManager::OnGameDraw() {
    ShowResult(Data::LocalizedTerms::ImgResultDraw(), false);
}

void GameUIManager::ShowResult(const std::shared_ptr<Platform::Sprite>& sprite, bool turned) {
    // A pause popup opened for the game that has just ended gives way to its result.
    CloseGamePopups();
    Platform::Transform* parent = DynamicPopupsParent ? &DynamicPopupsParent->transform() : nullptr;
    auto* popup = Platform::Resources::Instantiate<UI::PopupGameResult>(PrefabPopupGameResult, parent);
    if (popup == nullptr) {
        OrvoFramework::LogUtils::Error(LOG_TAG, "the result popup could not be created");
        return;
    }
    Platform::Handle<UI::PopupGameResult> result = *popup;
    popup->OnPopupShownListener.AddListener(*popup, [result] {
        if (result) result->Hide();
    });
    // The player may have left the game, or opened the end-of-game popup already, meanwhile.
    popup->OnPopupHideListener.AddListener(*this, [this, result, game = shownGame] {
        if (result) scene().Destroy(result->gameObject());
        if (game == shownGame && !HasOpenPopup()) ShowPopupPause(PrefabPopupEnd);
    });
    if (turned && popup->imgResult) {
        Platform::Transform& image = popup->imgResult->transform();
        const Platform::Vector3 scale = image.localScale();
        image.SetLocalScale({-scale.x, -scale.y, scale.z});
    }
    popup->Show(sprite);
}

void GameUIManager::OnBtnPauseClicked() {
    // Between Restart or Home and the new game or the menu there is no game to pause.
    if (leaving) {
        return;
    }
    if (GameState && GameState->isGameEnd) {
        ShowPopupPause(PrefabPopupEnd);
    } else {
        ShowPopupPause(PrefabPopupPause);
    }
}

void GameUIManager::OnBtnUndoMoveClicked() {
    if (GameState && GameState->UIEventTrigger) {
        GameState->UIEventTrigger->OnBtnUndoMoveTriggered();
    }
}

bool GameUIManager::HasOpenPopup() const {
    if (!DynamicPopupsParent) {
        return false;
    }
    for (const Platform::Transform* child : DynamicPopupsParent->transform().children()) {
        if (!child->gameObject().IsBeingDestroyed()) {
            return true;
        }
    }
    return false;
}

void GameUIManager::CloseGamePopups() {
    if (!DynamicPopupsParent) {
        return;
    }
    for (Platform::Transform* child : DynamicPopupsParent->transform().children()) {
        if (child->gameObject().GetComponent<UI::AnimPopup>() != nullptr) {
            scene().Destroy(child->gameObject());
        }
    }
}

void GameUIManager::ShowPopupPause(const Platform::TemplateRef& prefabPopup) {
    const bool requestBanner = &prefabPopup == &PrefabPopupEnd;
    // One popup at a time: the pause control during the result image goes straight to the
    // end-of-game popup, and the image's own hide then opens nothing.
    CloseGamePopups();
    Platform::Transform* parent = DynamicPopupsParent ? &DynamicPopupsParent->transform() : nullptr;
    auto* created = Platform::Resources::Instantiate<UI::PopupGamePause>(prefabPopup, parent);
    if (created == nullptr) {
        OrvoFramework::LogUtils::Error(LOG_TAG, "the pause popup could not be created");
        return;
    }
    Platform::Handle<UI::PopupGamePause> p = *created;
    created->OnResume.AddListener(*created, [p] {
        if (p) p->Hide();
    });
    created->OnRestart.AddListener(*this, [this, p, requestBanner] {
        if (p) p->Hide();
        RestartGame(requestBanner);
    });
    const bool running = !requestBanner && PrefabPopupConfirm.IsSet();
    created->OnExit.AddListener(*this, [this, p, running] {
        if (p) p->Hide();
        if (running && GameState && !GameState->isGameEnd) {
            AskLeave();
            return;
        }
        AdsManager::DestroyBannerAd();
        Exit();
    });
    OnPausePopupCreated.Invoke(*created, requestBanner);
    created->Show();
}

void GameUIManager::AskLeave() {
    CloseGamePopups();
    Platform::Transform* parent = DynamicPopupsParent ? &DynamicPopupsParent->transform() : nullptr;
    auto* confirm = Platform::Resources::Instantiate<UI::PopupConfirm>(PrefabPopupConfirm, parent);
    if (confirm == nullptr) {
        OrvoFramework::LogUtils::Error(LOG_TAG, "the leave question could not be created");
        AdsManager::DestroyBannerAd();
        Exit();
        return;
    }
    using Data::LocalizedTerms;
    confirm->OnConfirm.AddListener(*this, [this] {
        AdsManager::DestroyBannerAd();
        Exit();
    });
    confirm->OnCancel.AddListener(*this, [this] { ShowPopupPause(PrefabPopupPause); });
    confirm->Ask(LocalizedTerms::Text(LocalizedTerms::confirm_leave_title),
                 LocalizedTerms::Text(LocalizedTerms::confirm_leave_message),
                 LocalizedTerms::Text(LocalizedTerms::btn_leave),
                 LocalizedTerms::Text(LocalizedTerms::btn_stay), true);
}

bool GameUIManager::TakeBack() {
    if (!DynamicPopupsParent) {
        return false;
    }
    bool open = false;
    for (const Platform::Transform* child : DynamicPopupsParent->transform().children()) {
        GameObject& popup = child->gameObject();
        if (popup.IsBeingDestroyed()) {
            continue;
        }
        open = true;
        if (auto* confirm = popup.GetComponent<UI::PopupConfirm>(); confirm && !confirm->IsAnswered()) {
            confirm->OnBtnCancelClicked();
            return true;
        }
        if (auto* pause = popup.GetComponent<UI::PopupGamePause>()) {
            pause->OnBtnResumeClicked();
            return true;
        }
    }
    return open;
}

void GameUIManager::RestartGame(bool requestBanner) {
    std::shared_ptr<Data::GameState> state = GameState;
    LeaveShownGame();
    AdsManager::ShowInterstitialAd([state, requestBanner] {
        AdsManager::DestroyInterstitialAd();
        if (state && state->UIEventTrigger) {
            state->UIEventTrigger->OnBtnRestartTriggered();
        }
        if (requestBanner) {
            RequestBanner();
        }
    });
}

void GameUIManager::Exit() {
    std::shared_ptr<Data::GameState> state = GameState;
    LeaveShownGame();
    AdsManager::ShowInterstitialAd([state] {
        AdsManager::DestroyInterstitialAd();
        if (state && state->UIEventTrigger) {
            state->UIEventTrigger->OnBtnExitTriggered();
        }
    });
}

}  // namespace App::Managers

#pragma once

#include <cstdint>
#include <memory>

#include "App/Data/GameState.h"
#include "App/Data/IGameEventTrigger.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Event.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Handle.h"
#include "Platform/Graphics/Sprite.h"
#include "Platform/Resources/TemplateRef.h"

namespace App::UI {
class PopupGamePause;
}

namespace App::Managers {

// The game screen's controls: the pause and undo buttons, the pause and end-of-game popups, the
// result image, and the banner and interstitial of the game screen.
class GameUIManager : public Platform::Component, public Data::IGameEventTrigger {
  public:
    static constexpr const char* LOG_TAG = "GameUIManager";
    static constexpr const char* BANNER_AD_UNIT = "BannerGame";
    static constexpr const char* INTERSTITIAL_AD_UNIT = "InsGame";

    std::shared_ptr<Data::GameState> GameState;
    Platform::Handle<Platform::GameObject> DynamicPopupsParent;
    Platform::Handle<Platform::GameObject> btnUndoMove;
    Platform::TemplateRef PrefabPopupPause;
    Platform::TemplateRef PrefabPopupGameResult;
    Platform::TemplateRef PrefabPopupEnd;
    // The question asked before Home leaves a running game.
    Platform::TemplateRef PrefabPopupConfirm;

    void OnGameInit() override;
    void OnGameNew() override;
    void OnGameWin(CChess::Core::PieceColor winColor) override;
    void OnGameDraw() override;
    void OnUndoMoveEnabled(bool enabled) override;

    // Bound to the pause and undo controls.
    void OnBtnPauseClicked();
    void OnBtnUndoMoveClicked();

    // Whether a popup of this screen is open (the phone's back button opens none over another).
    bool HasOpenPopup() const;
    // The phone's back button over an open popup: the pause and end-of-game popups resume (the
    // result image waits), a question is answered with its "keep things as they are" choice. False
    // when no popup is open.
    bool TakeBack();
    // Removes every popup of this screen at once (an open pause popup gives time back).
    void CloseGamePopups();
    // Another screen is shown: the popups go, and nothing of the game left opens one later.
    void OnGameScreenLeft() { ForgetShownGame(); }

    // Raised when the pause or end-of-game popup has been created, before it shows; true for the
    // end-of-game popup.
    Platform::Event<UI::PopupGamePause&, bool> OnPausePopupCreated;

  protected:
    void Start() override;

  private:
    void ShowPopupPause(const Platform::TemplateRef& prefabPopup);
    void ShowResult(const std::shared_ptr<Platform::Sprite>& sprite, bool turned);
    void RestartGame(bool requestBanner);
    void Exit();
    // Home from the pause popup while the game runs: Leave goes to the menu (the game is kept to be
    // continued), Stay goes back to the pause popup.
    void AskLeave();
    // The game on screen is no longer the one the open popups and a pending result image belong to.
    void ForgetShownGame();
    // Restart or Home was chosen: the game stops, and the pause control waits for what follows.
    void LeaveShownGame();
    static void RequestBanner();

    // Counts the games this screen has shown and left; a result image opens the end-of-game popup
    // only while the game it belongs to is still the one on screen.
    std::uint64_t shownGame = 0;
    bool leaving = false;
};

}  // namespace App::Managers

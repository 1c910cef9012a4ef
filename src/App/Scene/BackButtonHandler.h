#pragma once

#include <functional>
#include <memory>

#include "App/ComponentsUI/Popups/PopupConfirm.h"
#include "App/Data/AppState.h"
#include "App/Managers/GameUIManager.h"
#include "App/Managers/MenuManager.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Resources/TemplateRef.h"

namespace App::Scenes {

// The phone's back button (Escape on the desktop): in a game it opens the pause popup (or the
// end-of-game popup once the game is over), or resumes from an open one; on the settings screen
// it closes an open drop-down list, else goes back to the menu; on the menu it asks whether to
// quit. A consent form on screen takes it first (its options page goes back); then what lies over
// the screens and is not theirs (a list, a review) answers it through `takeBack`.
class BackButtonHandler : public Platform::Component {
  public:
    std::shared_ptr<Data::AppState> AppState;
    Platform::Handle<Managers::MenuManager> menu;
    Platform::Handle<Managers::GameUIManager> gameUI;
    // Asked first on each press; true when it has dealt with it (the screens then do nothing).
    std::function<bool()> takeBack;
    // Where the menu's quit question opens, and the question's template.
    Platform::Handle<Platform::GameObject> overlayParent;
    Platform::TemplateRef PrefabPopupConfirm;
    // Ends the program (the platform's window closes); none: the question's Quit does nothing more.
    std::function<void()> quit;

    // Whether the quit question is on screen.
    bool IsQuitAsked() const;
    // The menu's question: Quit ends the program, Stay keeps it.
    void AskQuit();

  protected:
    void Update() override;

  private:
    bool CloseOpenList();
    Platform::Handle<UI::PopupConfirm> quitQuestion;
};

}  // namespace App::Scenes

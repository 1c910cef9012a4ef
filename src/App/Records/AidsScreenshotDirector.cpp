#include "App/Records/AidsScreenshotDirector.h"

#include "App/Scene/ScreenshotDirector.h"
#include "CChess/Core/Data/PlayerType.h"
#include "Platform/Core/Scene.h"
#include "Platform/Tasks/WaitForFrames.h"
#include "Platform/Tasks/WaitForSecondsRealtime.h"
#include "Platform/Tasks/WaitUntil.h"

namespace App::Records {

void AidsScreenshotDirector::Start() {
    StartCoroutine(Direct());
}

Platform::Task AidsScreenshotDirector::StartGameWithHint() {
    const auto& game = aids->App.game;
    auto state = game.gameState;
    state->playerRedType = CChess::Core::PlayerType::Human;
    state->playerRedStrength = 0;
    state->playerBlackType = CChess::Core::PlayerType::Computer;
    state->playerBlackStrength = 1;
    aids->App.menu->OnBtnStartGameClicked();
    co_await Scenes::ScreenshotDirector::CloseInterstitial(gameObject().scene());
    Platform::Handle<GameScreenAids> shown = aids;
    Platform::WaitUntil hintAllowed(
        [shown] { return !shown || (shown->Hint && shown->Hint->CanRequestHint()); });
    co_await hintAllowed;
    if (aids && aids->Hint) aids->Hint->RequestHint();
    Platform::WaitUntil hintShown(
        [shown] { return !shown || !shown->Hint || !shown->Hint->ShownHint().empty(); });
    co_await hintShown;
}

Platform::Task AidsScreenshotDirector::Direct() {
    co_await Scenes::ScreenshotDirector::PastTheLoadingCover(gameObject().scene());
    if (aids) {
        if (shot == RecordsCommandLine::Shot::Records || shot == RecordsCommandLine::Shot::RecordsDelete) {
            aids->OpenRecordList();
            if (shot == RecordsCommandLine::Shot::RecordsDelete && aids->RecordList &&
                !aids->RecordList->Entries().empty()) {
                aids->AskDeleteListedRecord(aids->RecordList->Entries().front().fileName);
                co_await Platform::WaitForSecondsRealtime{0.6f};
            }
        } else {
            co_await StartGameWithHint();
        }
    }
    co_await Platform::WaitForSecondsRealtime{0.3f};
    if (capture) capture();
    co_await Platform::WaitForFrames(3);
    if (quit) quit();
}

}  // namespace App::Records

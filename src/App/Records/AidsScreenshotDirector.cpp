#include "App/Records/AidsScreenshotDirector.h"

#include "CChess/Core/Data/PieceColor.h"
#include "Platform/Core/Scene.h"
#include "Platform/Tasks/WaitForSecondsRealtime.h"
#include "Platform/Tasks/WaitUntil.h"

namespace App::Records {

Platform::Task AidsScreenshotDirector::StartGameWithHint() {
    // The clock and the start position stay the settings' own.
    co_await StartAgainstTheComputer(aids->App, CChess::Core::PieceColor::Red, 1);
    Platform::Handle<GameScreenAids> shown = aids;
    Platform::WaitUntil hintAllowed(
        [shown] { return !shown || (shown->Hint && shown->Hint->CanRequestHint()); });
    co_await hintAllowed;
    if (aids && aids->Hint) aids->Hint->RequestHint();
    Platform::WaitUntil hintShown(
        [shown] { return !shown || !shown->Hint || !shown->Hint->ShownHint().empty(); });
    co_await hintShown;
}

Platform::Task AidsScreenshotDirector::Lead() {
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
}

}  // namespace App::Records

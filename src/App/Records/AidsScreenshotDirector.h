#pragma once

#include "App/Records/GameScreenAids.h"
#include "App/Records/RecordsCommandLine.h"
#include "App/Scene/ScreenshotDirectorBase.h"
#include "Platform/Core/Handle.h"
#include "Platform/Tasks/Task.h"

namespace App::Records {

// Leads the app to a screen of the game screen's aids for a screenshot (`cchess --show records|hint
// --screenshot FILE`), as the app's own director does for its screens: to the list of saved games,
// or into a game against the computer at level 1 with a hint shown for Red.
class AidsScreenshotDirector : public Scenes::ScreenshotDirectorBase {
  public:
    RecordsCommandLine::Shot shot = RecordsCommandLine::Shot::Records;
    Platform::Handle<GameScreenAids> aids;

  protected:
    Platform::Task Lead() override;

  private:
    Platform::Task StartGameWithHint();
};

}  // namespace App::Records

#pragma once

#include <functional>

#include "App/Records/GameScreenAids.h"
#include "App/Records/RecordsCommandLine.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Tasks/Task.h"

namespace App::Records {

// Leads the app to a screen of the game screen's aids for a screenshot (`cchess --show records|hint
// --screenshot FILE`), as the app's own director does for its screens: past the loading cover, to the
// list of saved games, or into a game against the computer at level 1 with a hint shown for Red;
// then `capture` and `quit`.
class AidsScreenshotDirector : public Platform::Component {
  public:
    RecordsCommandLine::Shot shot = RecordsCommandLine::Shot::Records;
    Platform::Handle<GameScreenAids> aids;
    std::function<void()> capture;
    std::function<void()> quit;

  protected:
    void Start() override;

  private:
    Platform::Task Direct();
    Platform::Task StartGameWithHint();
};

}  // namespace App::Records

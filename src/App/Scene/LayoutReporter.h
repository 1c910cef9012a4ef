#pragma once

#include <map>
#include <string>
#include <vector>

#include "App/Scene/AppScene.h"
#include "Platform/Core/Component.h"

namespace App::Scenes {

// For tests that drive the program in a real window (`cchess --report-layout`): prints on standard
// output where the controls a player taps are, in window pixels from the top-left corner, whenever
// one appears (again) or moves, and when it goes (the loading cover, an ad's close control, a popup):
//   cchess: at BtnStart 202 430
//   cchess: at RedPlayerType.item3 290 512
//   cchess: gone LoadingDelayCover
//   cchess: board a0 35 540 i9 370 175
class LayoutReporter : public Platform::Component {
  public:
    AppSceneHandles scene;
    std::vector<std::string> names{
        "Consent",   "BtnStart",    "BtnSettings",       "BtnDone",    "RedPlayerType", "BlackPlayerType",
        "TimeLimit", "SoundToggle", "BtnPause",          "BtnUndo",    "BtnResume",     "BtnRestart",
        "BtnHome",   "Close",       "LoadingDelayCover", "BtnConfirm", "BtnCancel"};

  protected:
    void Update() override;

  private:
    void Report(const std::string& name, const Platform::GameObject& object);
    void ReportBoard();
    std::map<std::string, std::pair<int, int>> last;
    std::string lastBoard;
};

}  // namespace App::Scenes

#pragma once

#include <array>
#include <memory>
#include <optional>

#include "App/Components/TimeCounter.h"
#include "App/Data/GameState.h"
#include "App/Managers/GameManager.h"
#include "App/Records/ResumeStore.h"
#include "App/Records/SavedGame.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"

namespace App::Records {

// Keeps the game on the board in the resume store: written after every accepted move (and an undo,
// and when the app goes to the background, so the clocks are as they were), forgotten when the game
// ends or the player leaves it (and not kept again until the next game has moves: its moves stay on
// the manager, and the settings it was played with may change meanwhile). A game without a move yet
// is not kept.
class ResumeRecorder : public Platform::Component {
  public:
    Platform::Handle<Managers::GameManager> Game;
    std::shared_ptr<Data::GameState> GameState;
    // [0] Red's clock, [1] Black's clock.
    std::array<Platform::Handle<Components::TimeCounter>, 2> TimeCounters;
    std::shared_ptr<ResumeStore> Store;

    // The game as it stands, as it would be kept.
    SavedGame Snapshot() const;
    void SaveNow();
    // Sets the seats and time of the kept game in GameState and continues it on the board.
    bool Resume(const SavedGame& game);

  protected:
    void Start() override;
    void OnApplicationPause(bool paused) override;

  private:
    bool gameClosed = false;
};

}  // namespace App::Records

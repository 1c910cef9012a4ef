#pragma once

#include <memory>

#include "App/Data/GameState.h"
#include "App/Data/IGameEventTrigger.h"
#include "App/Data/IUIEventTrigger.h"
#include "Platform/Core/Component.h"

// Stands in for the in-game UI: prints what happens and turns keys into the UI's requests
// (Return: new game, Backspace: take back a move).
class DemoConsole : public Platform::Component, public App::Data::IGameEventTrigger {
  public:
    std::shared_ptr<App::Data::GameState> GameState;

    void OnGameInit() override;
    void OnGameNew() override;
    void OnGameWin(CChess::Core::PieceColor winColor) override;
    void OnGameDraw() override;
    void OnUndoMoveEnabled(bool enabled) override;

  protected:
    void Update() override;

  private:
    bool undoEnabled = false;
};

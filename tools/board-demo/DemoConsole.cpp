#include "DemoConsole.h"

#include <cstdio>

#include "CChess/Core/Utils/EnumUtils.h"
#include "Platform/Input/Input.h"

void DemoConsole::OnGameInit() {
    std::printf("board-demo: Return starts a new game, Backspace takes back your last move\n");
    std::fflush(stdout);
}

void DemoConsole::OnGameNew() {
    std::printf("board-demo: game %d\n", GameState ? GameState->gameCount + 1 : 0);
    std::fflush(stdout);
}

void DemoConsole::OnGameWin(CChess::Core::PieceColor winColor) {
    std::printf("board-demo: %s wins after %d moves (Return: new game)\n",
                CChess::Core::EnumUtils::ToString(winColor).c_str(), GameState ? GameState->moveNumber : 0);
    std::fflush(stdout);
}

void DemoConsole::OnGameDraw() {
    std::printf("board-demo: draw (Return: new game)\n");
    std::fflush(stdout);
}

void DemoConsole::OnUndoMoveEnabled(bool enabled) {
    undoEnabled = enabled;
}

void DemoConsole::Update() {
    if (!GameState || !GameState->UIEventTrigger) {
        return;
    }
    if (Platform::Input::GetKeyDown(Platform::KeyCode::Return)) {
        GameState->UIEventTrigger->OnBtnRestartTriggered();
    } else if (Platform::Input::GetKeyDown(Platform::KeyCode::Backspace) && undoEnabled) {
        GameState->UIEventTrigger->OnBtnUndoMoveTriggered();
    }
}

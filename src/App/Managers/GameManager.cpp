#include "App/Managers/GameManager.h"

#include <fmt/format.h>

#include "App/Data/GameSettings.h"
#include "App/Utils/CoroutineUtils.h"
#include "App/Utils/EventAnalytics.h"
#include "App/Utils/Tools.h"
#include "CChess/Core/Data/MoveValidateEnum.h"
#include "CChess/Core/Utils/EnumUtils.h"
#include "CChess/Core/Utils/FENUtils.h"
#include "CChess/Core/Utils/NotationUtils.h"
#include "OrvoFramework/Common/Utils/LogUtils.h"
#include "Platform/Application/Application.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/SaturatingCount.h"
#include "Platform/Core/Transform.h"
#include "Platform/Graphics/BoxCollider2D.h"
#include "Platform/Graphics/Physics2D.h"
#include "Platform/Input/Input.h"
#include "Platform/Tasks/WaitForNextFrame.h"

namespace App::Managers {

using CChess::Core::EnumUtils;
using CChess::Core::GameResultEnum;
using CChess::Core::MoveValidateEnum;
using CChess::Core::PieceColor;
using CChess::Core::PlayerType;
using OrvoFramework::LogUtils;

namespace {

std::string ColorName(PieceColor color) {
    return EnumUtils::ToString(color);
}

std::size_t ClockIndex(PieceColor color) {
    return color == PieceColor::Black ? 1 : 0;
}

}  // namespace

void GameManager::Awake() {
    if (AppState) {
        AppState->MenuPanelListener = static_cast<Data::IMenuPanelListener*>(this);
    }
    if (GameState) {
        GameState->UIEventTrigger = static_cast<Data::IUIEventTrigger*>(this);
    }
    cameraMain = Platform::Camera::MainOf(scene());
    if (BoardBehavior) {
        BoardBehavior->BoardListener = static_cast<Components::IBoardListener*>(this);
    }
    if (TimeCounters[0]) {
        TimeCounters[0]->OnTimeOut.AddListener(*this, [this] { TimeOver(PieceColor::Red); });
    }
    if (TimeCounters[1]) {
        TimeCounters[1]->OnTimeOut.AddListener(*this, [this] { TimeOver(PieceColor::Black); });
    }
    if (!AudioSource) {
        AudioSource = GetComponent<Platform::AudioSource>();
    }
    if (ChessEngine) {
        ChessEngine->RegisterListener(this);
        ChessEngine->StartEngine();
    }
}

Data::IGameEventTrigger* GameManager::Trigger() const {
    return GameState ? GameState->GameEventTrigger.Get() : nullptr;
}

PieceColor GameManager::ActiveColor() const {
    return ChessEngine ? ChessEngine->GetActiveColor() : PieceColor::Red;
}

// ---- starting -------------------------------------------------------------------------------------

void GameManager::OnStartGame() {
    // The menu opens the game screen only after an exit has finished; a start while one still waits
    // for a search would be undone by its cleared board.
    if (IsFinalizing()) {
        LogUtils::Warning(LOG_TAG, "a restart or exit is still under way; the game is not started");
        return;
    }
    LoadGameData();
    GameState->gameCount = 0;
    GameState->allowMove = false;
    GameState->isGameEnd = false;
    if (auto* trigger = Trigger()) {
        trigger->OnGameInit();
    }
    NewGame();
    Utils::EventAnalytics::EventGameStart(*GameState);
}

bool GameManager::ResumeGame(const std::string& startFen, const std::vector<std::string>& moves,
                             std::int32_t gameCount, std::int32_t redSeconds, std::int32_t blackSeconds) {
    if (IsFinalizing()) {
        LogUtils::Warning(LOG_TAG, "a restart or exit is still under way; the game is not resumed");
        return false;
    }
    const std::string placement =
        startFen.empty() ? std::string() : CChess::Core::FENUtils::PositionFEN(startFen);
    const PieceColor opener =
        startFen.empty() ? PieceColor::Red : CChess::Core::FENUtils::ActivePieceColor(startFen);
    auto replay = CChess::Core::Board::NewGameBoard(placement);
    const std::string startPlacement = replay->PositionFEN();
    PieceColor toMove = opener;
    for (const std::string& move : moves) {
        if (move.size() != 4) {
            LogUtils::Error(LOG_TAG, "the kept game cannot be resumed: " + move + " is not a move");
            return false;
        }
        using CChess::Core::NotationUtils;
        const std::string from = move.substr(0, 2);
        const std::string to = move.substr(2, 2);
        const std::int32_t fromColumn = NotationUtils::ColumnIndex(from);
        const std::int32_t fromRow = NotationUtils::RowIndex(from);
        const std::int32_t toColumn = NotationUtils::ColumnIndex(to);
        const std::int32_t toRow = NotationUtils::RowIndex(to);
        const bool onBoard = fromColumn >= 0 && fromRow >= 0 && toColumn >= 0 && toRow >= 0;
        const auto verdict = onBoard ? replay->CheckLegalMove(fromColumn, fromRow, toColumn, toRow, toMove)
                                     : CChess::Core::MoveValidation{};
        if (!onBoard || verdict.MoveValidate != MoveValidateEnum::LegalMove) {
            LogUtils::Error(LOG_TAG, "the kept game cannot be resumed: " + move + ": " + verdict.Description);
            return false;
        }
        replay->MakeMove(from, to);
        toMove = EnumUtils::Opponent(toMove);
    }
    LoadGameData();
    GameState->gameCount = gameCount;
    GameState->allowMove = false;
    GameState->isGameEnd = false;
    if (auto* trigger = Trigger()) {
        trigger->OnGameInit();
        trigger->OnGameNew();
    }
    for (const auto& clock : TimeCounters) {
        if (clock) {
            clock->Reset();
        }
    }
    if (TimeCounters[0] && redSeconds >= 0) {
        TimeCounters[0]->SetTime(redSeconds);
    }
    if (TimeCounters[1] && blackSeconds >= 0) {
        TimeCounters[1]->SetTime(blackSeconds);
    }
    GameState->startColor = opener;
    GameState->moveNumber = 1 + static_cast<std::int32_t>(moves.size() / 2);
    // The whole game, not only where it stands: the rules board and the engine get the start and
    // every move, so that undo and the engine's repetition rulings reach back past the resume.
    BoardBehavior->ContinueGame(startPlacement, moves);
    ChessEngine->RegisterListener(this);
    ChessEngine->ContinueGame(opener, startPlacement, moves, true, false);
    gameStartFen = CChess::Core::FENUtils::GameFEN(startPlacement, opener, 0, 1);
    gameMoves = moves;
    pendingMove.clear();
    SetResult("*", EndReason::None);
    OnGameMovesChanged.Invoke();
    Utils::EventAnalytics::EventGameStart(*GameState);
    return true;
}

void GameManager::LoadGameData() {
    for (const auto& clock : TimeCounters) {
        if (clock) {
            clock->Init(GameState->gameTimeSeconds);
        }
    }
    const bool twoHuman = GameState->IsTwoHuman();
    if (BoardBehavior) {
        BoardBehavior->flipBlackPiece = twoHuman;
        // The only human plays Black: Black's side is the near one, at the bottom by the controls.
        BoardBehavior->SetTurned(GameState->IsHuman(PieceColor::Black) &&
                                 !GameState->IsHuman(PieceColor::Red));
    }
    if (TimeCounters[1]) {
        Platform::Transform& display = TimeCounters[1]->transform();
        const Platform::Vector3 scale = display.localScale();
        const float sign = twoHuman ? -1.0f : 1.0f;
        display.SetLocalScale({sign, sign, scale.z});
    }
}

void GameManager::NewGame() {
    GameState->allowMove = false;
    GameState->isGameEnd = false;
    for (const auto& clock : TimeCounters) {
        if (clock) {
            clock->Reset();
        }
    }
    if (auto* trigger = Trigger()) {
        trigger->OnGameNew();
    }
    GameState->moveNumber = 1;
    GameState->gameCount = Platform::SaturatingIncrement(GameState->gameCount);
    // A custom start position is a development aid; a release build always plays the standard one.
    const std::string customFen = Platform::Application::isDebugBuild() ? GameState->InitFen : std::string();
    BoardBehavior->NewGame(customFen);
    ChessEngine->RegisterListener(this);
    GameState->startColor = GameState->gameCount % 2 == 1 ? PieceColor::Red : PieceColor::Black;
    ChessEngine->NewGame(GameState->startColor, BoardBehavior->BoardPositionFen(), true, false);
    gameStartFen =
        CChess::Core::FENUtils::GameFEN(BoardBehavior->BoardPositionFen(), GameState->startColor, 0, 1);
    gameMoves.clear();
    pendingMove.clear();
    SetResult("*", EndReason::None);
    OnGameMovesChanged.Invoke();
}

void GameManager::AcceptPendingMove() {
    if (pendingMove.empty()) {
        return;
    }
    gameMoves.push_back(std::move(pendingMove));
    pendingMove.clear();
    OnGameMovesChanged.Invoke();
}

void GameManager::SetResult(std::string result, EndReason reason) {
    gameResult = std::move(result);
    endReason = reason;
}

void GameManager::OnNewGame(PieceColor startColor) {
    LogUtils::Log("Engine OnNewGame");
    StopCoroutine(playerMoveCoroutine);
    playerMoveCoroutine = StartCoroutine(PlayerMoveCoroutine());
    GameState->allowMove = true;
    UpdateTimeCounter(startColor);
    UpdateUndoMoveState(false);
}

// ---- the turn loop --------------------------------------------------------------------------------

Platform::Task GameManager::PlayerMoveCoroutine() {
    while (!GameState->isGameEnd) {
        if (!GameState->allowMove) {
            co_await Platform::WaitForNextFrame{};
            continue;
        }
        const PieceColor color = ActiveColor();
        if (GameState->GetPlayerType(color) == PlayerType::Computer) {
            co_await ComputerMakeMoveCoroutine();
            co_await Platform::WaitForNextFrame{};
            continue;
        }
        HandleHumanTouch(color);
        co_await Platform::WaitForNextFrame{};
    }
}

void GameManager::HandleHumanTouch(PieceColor color) {
    if (!Platform::Input::PointerWentDown() || Utils::Tools::IsPointerOverUIObject() || !cameraMain) {
        return;
    }
    const Platform::Vector2 screen = Platform::Input::PointerPosition();
    const Platform::Vector3 world = cameraMain->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    Platform::BoxCollider2D* hit = Platform::Physics2D::OverlapPoint(scene(), {world.x, world.y});
    if (hit == nullptr || !BoardBehavior || &hit->gameObject() != &BoardBehavior->gameObject()) {
        return;
    }
    BoardBehavior->HandlePlayerTouch({world.x, world.y}, color);
}

Platform::Task GameManager::ComputerMakeMoveCoroutine() {
    GameState->allowMove = false;
    co_await Utils::CoroutineUtils::WAIT_SECONDS_05;
    EngineMoveByStrength();
}

void GameManager::EngineMoveByStrength() {
    using Kind = Data::GameSettings::EngineRequest::Kind;
    const auto request =
        Data::GameSettings::EngineRequestForStrength(GameState->ColorStrength(ActiveColor()));
    switch (request.kind) {
        case Kind::Depth:
            ChessEngine->GoDepth(request.value);
            break;
        case Kind::TimeSeconds:
            ChessEngine->GoTimeLimit(request.value);
            break;
        case Kind::None:
            break;
    }
}

void GameManager::OnBestMoveFound(const std::string& bestmove, PieceColor activeColor) {
    // The move is made now; the slide and the engine's confirmation are not the mover's time.
    PauseTimeCounter(activeColor);
    BoardBehavior->MovePiece(bestmove, activeColor);
}

// ---- board view events ----------------------------------------------------------------------------

void GameManager::OnPieceMoveBegin() {
    GameState->allowMove = false;
    // The completing tap is the moment of the move: a move made with time left is never lost on time
    // during its slide. A refused move gives the clock back at once.
    PauseTimeCounter(ActiveColor());
}

void GameManager::OnPieceMoveComplete(const std::string& move) {
    pendingMove = move;
    ChessEngine->MakeMove(move);
}

void GameManager::OnPieceMoveFailed(const CChess::Core::MoveValidation& moveValidate) {
    LogUtils::Warning("OnPieceMoveFailed: " + moveValidate.Description);
    // The engine's own move refused by the rules would be asked for again and again.
    if (GameState->GetPlayerType(ActiveColor()) == PlayerType::Computer) {
        EndGameOnDisagreement("the rules refused the engine's move: " + moveValidate.Description);
        return;
    }
    if (moveValidate.MoveValidate == MoveValidateEnum::SuicideMove) {
        if (AudioSource && SoundData && SoundData->PieceMoveFail) {
            AudioSource->PlayOneShot(SoundData->PieceMoveFail);
        }
        BoardBehavior->TinkleThreat(ActiveColor());
    }
    GameState->allowMove = true;
    UpdateTimeCounter(ActiveColor());
}

void GameManager::OnPieceCaptured(PieceColor /*capturedColor*/) {}

void GameManager::OnChecked(PieceColor /*checkedTeam*/) {}

// ---- engine events --------------------------------------------------------------------------------

void GameManager::OnEngineMsgReceived(const std::string& msg) {
    LogUtils::Log(msg);
}

void GameManager::OnMoveMade(PieceColor nextColor) {
    const PieceColor mover = EnumUtils::Opponent(nextColor);
    LogUtils::Log(fmt::format("OnMoveMade: {} {}", ColorName(mover), GameState->moveNumber));
    AcceptPendingMove();
    if (BoardBehavior->IsCheckmate(nextColor)) {
        GameMate(mover);
        return;
    }
    if (nextColor == GameState->startColor) {
        GameState->moveNumber += 1;
    }
    GameState->allowMove = true;
    UpdateTimeCounter(nextColor);
    UpdateUndoMoveState(false);
}

void GameManager::OnPerpetualMove(PieceColor activeColor, bool perpetualLose) {
    LogUtils::Warning(fmt::format("Perpetual move of {}", ColorName(activeColor)));
    AcceptPendingMove();
    const PieceColor winner = perpetualLose ? EnumUtils::Opponent(activeColor) : activeColor;
    SetResult(winner == PieceColor::Red ? "1-0" : "0-1",
              perpetualLose ? EndReason::PerpetualLoss : EndReason::PerpetualWin);
    if (!GameState->IsTwoHuman()) {
        Utils::EventAnalytics::EventPerpetualMoveMade(
            BoardBehavior->BoardPositionFen(), GameState->GetPlayerType(activeColor),
            perpetualLose ? GameResultEnum::Loss : GameResultEnum::Win);
    }
    EndGame();
    if (auto* trigger = Trigger()) {
        trigger->OnGameWin(perpetualLose ? EnumUtils::Opponent(activeColor) : activeColor);
    }
}

void GameManager::OnMoveDraw(bool isPerpetualMove) {
    LogUtils::Log(isPerpetualMove ? "OnMoveDraw - isPerpetualMove" : "OnMoveDraw");
    AcceptPendingMove();
    SetResult("1/2-1/2", isPerpetualMove ? EndReason::DrawByRepetition : EndReason::DrawByRule);
    Utils::EventAnalytics::EventGameEndDraw(*GameState, isPerpetualMove);
    EndGame();
    if (auto* trigger = Trigger()) {
        trigger->OnGameDraw();
    }
}

void GameManager::OnMoveInCheck() {
    EndGameOnDisagreement("the engine refused a move the rules accepted (in check)");
}

void GameManager::OnMoveIllegal() {
    EndGameOnDisagreement("the engine refused a move the rules accepted (illegal)");
}

// ---- ending ---------------------------------------------------------------------------------------

void GameManager::EndGameOnDisagreement(const std::string& what) {
    if (GameState->isGameEnd) {
        return;
    }
    // Nobody could be given the turn: the rules board and the engine no longer agree on the game.
    LogUtils::Error(LOG_TAG, what + "; the game ends as a draw");
    SetResult("1/2-1/2", EndReason::Disagreement);
    EndGame();
    if (auto* trigger = Trigger()) {
        trigger->OnGameDraw();
    }
}

void GameManager::GameMate(PieceColor winColor) {
    LogUtils::Log(fmt::format("Game mated: {} wins.", ColorName(winColor)));
    const bool inCheck =
        BoardBehavior->Board && BoardBehavior->Board->IsKingChecked(EnumUtils::Opponent(winColor));
    SetResult(winColor == PieceColor::Red ? "1-0" : "0-1",
              inCheck ? EndReason::Checkmate : EndReason::Stalemate);
    Utils::EventAnalytics::EventGameEndCheckmate(*GameState, winColor == PieceColor::Red);
    EndGame();
    if (auto* trigger = Trigger()) {
        trigger->OnGameWin(winColor);
    }
}

void GameManager::TimeOver(PieceColor timeOutColor) {
    if (GameState->isGameEnd) {
        return;
    }
    const PieceColor winner = EnumUtils::Opponent(timeOutColor);
    LogUtils::Log(fmt::format("TimeOver: {} wins.", ColorName(winner)));
    SetResult(winner == PieceColor::Red ? "1-0" : "0-1", EndReason::TimeOut);
    Utils::EventAnalytics::EventGameEndTimeOver(*GameState, timeOutColor == PieceColor::Black);
    EndGame();
    if (auto* trigger = Trigger()) {
        trigger->OnGameWin(winner);
    }
}

void GameManager::EndGame() {
    GameState->allowMove = false;
    GameState->isGameEnd = true;
    StartCoroutine(FinalizeGameCoroutine(nullptr));
    OnGameClosed.Invoke();
}

void GameManager::StopPlay() {
    for (const auto& clock : TimeCounters) {
        if (clock) {
            clock->Stop();
        }
    }
    UpdateUndoMoveState(true);
    StopCoroutine(playerMoveCoroutine);
    playerMoveCoroutine = {};
    // A slide in progress is finished on the views at once and never reaches the engine.
    BoardBehavior->CancelMove();
    GameState->allowMove = false;
    ChessEngine->RegisterListener(nullptr);
}

Platform::Task GameManager::FinalizeGameCoroutine(std::function<void()> OnFinalized) {
    StopPlay();
    if (!GameState->isGameEnd) {
        co_await ChessEngine->WaitForThinking();
    }
    if (OnFinalized) {
        OnFinalized();
    }
}

Platform::Task GameManager::WaitForSearchThen(std::function<void()> then) {
    // A game that ended by time while the computer was thinking still has its search running; the
    // engine takes no overlapping calls. With no search this goes on at once.
    co_await ChessEngine->WaitForThinking();
    then();
}

// ---- requests of the in-game UI -------------------------------------------------------------------

void GameManager::OnLeaveGameChosen() {
    if (IsFinalizing()) {
        return;
    }
    // The game keeps its numbers and whether it had ended: the restart or exit that follows reports
    // the game as it was when the player chose.
    StopPlay();
}

void GameManager::OnBtnRestartTriggered() {
    if (RefusedWhileFinalizing()) return;
    Utils::EventAnalytics::EventGameRestart(*GameState);
    FinalizeThen([this] { NewGame(); });
}

void GameManager::OnBtnExitTriggered() {
    if (RefusedWhileFinalizing()) return;
    Utils::EventAnalytics::EventGameExit(*GameState);
    FinalizeThen([this] { LeaveGame(); });
}

bool GameManager::RefusedWhileFinalizing() const {
    if (!IsFinalizing()) return false;
    LogUtils::Warning(LOG_TAG, "a restart or exit is already under way");
    return true;
}

void GameManager::FinalizeThen(std::function<void()> then) {
    if (GameState->isGameEnd) {
        finalizeTask = StartCoroutine(WaitForSearchThen(std::move(then)));
    } else {
        finalizeTask = StartCoroutine(FinalizeGameCoroutine(std::move(then)));
    }
}

void GameManager::LeaveGame() {
    OnGameClosed.Invoke();
    BoardBehavior->HideAllMarkers();
    BoardBehavior->ClearPieces();
    if (AppState && AppState->GamePanelListener) {
        AppState->GamePanelListener->OnExitGame();
    }
}

void GameManager::OnBtnUndoMoveTriggered() {
    LogUtils::Log("OnBtnUndoMoveTriggered");
    const PieceColor color = ActiveColor();
    // Only between moves of a human: during a move task or a search the rules board, the views and
    // the engine's move list are about to change, and one move of each side must be there to undo.
    const bool available = GameState->GetPlayerType(color) == PlayerType::Human && GameState->allowMove &&
                           !GameState->isGameEnd && !IsFinalizing() && BoardBehavior->IsUndoAvailable();
    if (!available) {
        LogUtils::Warning(LOG_TAG, "Undo move currently not available!");
        return;
    }
    BoardBehavior->UndoMove(color);
    ChessEngine->UndoMove(color);
    GameState->moveNumber -= 1;
    // Both sides' last moves are gone from the board: the other side's, then this side's own.
    for (int taken = 0; taken < 2 && !gameMoves.empty(); ++taken) {
        gameMoves.pop_back();
    }
    OnGameMovesChanged.Invoke();
    if (auto* trigger = Trigger()) {
        trigger->OnUndoMoveEnabled(BoardBehavior->IsUndoAvailable());
    }
}

// ---- clocks and the undo control ------------------------------------------------------------------

void GameManager::UpdateTimeCounter(PieceColor nextColor) {
    const auto& running = TimeCounters[ClockIndex(nextColor)];
    const auto& waiting = TimeCounters[ClockIndex(EnumUtils::Opponent(nextColor))];
    if (running) {
        running->Play();
    }
    if (waiting) {
        waiting->Pause();
    }
}

void GameManager::PauseTimeCounter(PieceColor color) {
    if (const auto& clock = TimeCounters[ClockIndex(color)]) {
        clock->Pause();
    }
}

void GameManager::UpdateUndoMoveState(bool forceDisabled) {
    auto* trigger = Trigger();
    if (trigger == nullptr) {
        return;
    }
    trigger->OnUndoMoveEnabled(forceDisabled ? false : BoardBehavior->IsUndoAvailable());
}

}  // namespace App::Managers

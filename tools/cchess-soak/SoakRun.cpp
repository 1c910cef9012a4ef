#include "SoakRun.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <thread>
#include <vector>

#include "App/Data/GameSettings.h"
#include "CChess/Core/Data/MoveValidateEnum.h"
#include "CChess/Core/Models/Board.h"
#include "CChess/Core/Utils/NotationUtils.h"
#include "Platform/Core/Transform.h"
#include "Platform/Runtime/Time.h"

namespace {

using CChess::Core::BoardPos;
using CChess::Core::PieceColor;

constexpr double FRAME = 0.05;
constexpr int MAX_HALF_MOVES = 200;

std::string Square(int row, int column) {
    return CChess::Core::NotationUtils::BoardPos(column, row);
}

// Every legal move of `color` on the board, as move texts.
std::vector<std::string> LegalMoves(CChess::Core::Board& board, PieceColor color) {
    std::vector<std::string> moves;
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 9; ++column) {
            const auto piece = board.GetPiece(column, row);
            if (!piece || piece->Color() != color) continue;
            for (int toRow = 0; toRow < 10; ++toRow) {
                for (int toColumn = 0; toColumn < 9; ++toColumn) {
                    const auto verdict = board.CheckLegalMove(column, row, toColumn, toRow, color);
                    if (verdict.MoveValidate == CChess::Core::MoveValidateEnum::LegalMove) {
                        moves.push_back(Square(row, column) + Square(toRow, toColumn));
                    }
                }
            }
        }
    }
    return moves;
}

}  // namespace

SoakRun::SoakRun() {
    host.Runtime().Resources().RegisterText("EventAnalyticSettings", R"({"ShowLogEventOnConsole": false})");
    game = App::Utils::GameBoardBuilder::Build(host.Scene());
    host.Step(FRAME);
    // Everything a game adds (views, a captured view waiting for the end of its frame) stays within
    // the 32 pieces; twice the scene at rest is far above that and far below a leak.
    objectBound = host.Scene().ObjectCount() + 64;
}

void SoakRun::ChooseSettings(Rng& rng) {
    auto& state = *game.gameState;
    // Levels 4 and 5 search for seconds of wall time; they come up now and then.
    const auto side = [&rng]() {
        const int roll = static_cast<int>(rng() % 100);
        if (roll < 35) return 0;
        if (roll < 95) return 1 + static_cast<int>(rng() % 3);
        return 4 + static_cast<int>(rng() % 2);
    };
    const int red = side();
    const int black = side();
    state.playerRedType = App::Data::GameSettings::PlayerTypeFromOption(red);
    state.playerRedStrength = red;
    state.playerBlackType = App::Data::GameSettings::PlayerTypeFromOption(black);
    state.playerBlackStrength = black;
    const int limits[] = {-1, -1, 600, 1200, 1800, 3, 8, 30};
    state.gameTimeSeconds = limits[rng() % std::size(limits)];
}

bool SoakRun::StepUntil(const std::function<bool()>& done, double maxGameSeconds) {
    const double end = Platform::Time::GameTime() + maxGameSeconds;
    const auto wallEnd = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
        if (Platform::Time::GameTime() > end || std::chrono::steady_clock::now() > wallEnd) return false;
        host.Step(FRAME);
        std::this_thread::yield();
    }
    return true;
}

void SoakRun::Tap(float screenX, float screenY) {
    host.PressPointer({screenX, screenY});
    host.Step(FRAME);
    host.ReleasePointer({screenX, screenY});
    host.Step(FRAME);
}

void SoakRun::Tap(const std::string& square) {
    const auto& board = *game.board;
    const Platform::Vector3 world = board.WorldPosition(board.GetBoardPos(square));
    const Platform::Vector3 screen = game.camera->WorldToScreenPoint(world);
    Tap(screen.x, screen.y);
}

std::optional<std::string> SoakRun::ViewsMatchBoard() {
    auto& board = *game.board;
    const auto& grid = board.Board->Positions();
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 9; ++column) {
            const BoardPos point{row, column};
            const auto& piece = grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
            const auto* view = board.GetPiece(point);
            if (!piece && view == nullptr) continue;
            if (!piece || view == nullptr) {
                return point.Notation() +
                       (piece ? ": a piece without a view" : ": a view on an empty point") + " (board " +
                       board.BoardPositionFen() + ", " + std::to_string(board.PieceMap().size()) +
                       " points mapped)";
            }
            std::string kind = piece->ToString();
            kind.erase(std::remove(kind.begin(), kind.end(), ' '), kind.end());
            if (view->SpriteRenderer->sprite->Name() != kind || view->Color() != piece->Color()) {
                return point.Notation() + ": " + kind + " shown as " + view->SpriteRenderer->sprite->Name();
            }
            const Platform::Vector3 at = view->transform().position();
            const Platform::Vector3 expected = board.WorldPosition(point);
            if (std::abs(at.x - expected.x) > 1e-4f || std::abs(at.y - expected.y) > 1e-4f) {
                return point.Notation() + ": the view of " + kind + " stands elsewhere";
            }
        }
    }
    return std::nullopt;
}

// The last game sent to the engine, replayed on a rules board of its own, is the game's position.
std::optional<std::string> SoakRun::EngineMatchesBoard() {
    constexpr std::string_view prefix = "UCCI command: position fen ";
    std::string last;
    for (const auto& line : log.Lines()) {
        if (line.text.rfind(prefix, 0) == 0) last = line.text.substr(prefix.size());
    }
    log.Clear();
    if (last.empty()) return "no position was sent for the move";
    const std::size_t space = last.find(' ');
    auto replay = CChess::Core::Board::NewGameBoard(last.substr(0, space));
    const std::size_t movesAt = last.find(" moves ");
    if (movesAt != std::string::npos) {
        std::string_view rest = std::string_view(last).substr(movesAt + 7);
        while (rest.size() >= 4) {
            const std::string move(rest.substr(0, 4));
            if (!replay->MakeMove(move.substr(0, 2), move.substr(2, 2)))
                return "the engine was sent " + move + " from an empty point";
            rest.remove_prefix(std::min<std::size_t>(5, rest.size()));
        }
    }
    if (replay->PositionFEN() != game.board->BoardPositionFen()) {
        return "the engine's game " + replay->PositionFEN() + " is not the board's " +
               game.board->BoardPositionFen();
    }
    return std::nullopt;
}

std::string SoakRun::RecentLog() const {
    const auto lines = log.Lines();
    std::string text;
    for (std::size_t i = lines.size() > 20 ? lines.size() - 20 : 0; i < lines.size(); ++i) {
        text += "\n  " + lines[i].text.substr(0, 160);
    }
    return text;
}

std::optional<std::string> SoakRun::AfterMove() {
    ++totals.moves;
    if (auto fault = ViewsMatchBoard()) return fault;
    if (auto fault = EngineMatchesBoard()) return fault;
    if (host.Scene().ObjectCount() > objectBound) {
        return "the scene holds " + std::to_string(host.Scene().ObjectCount()) + " objects";
    }
    return std::nullopt;
}

std::optional<std::string> SoakRun::AfterEnd() {
    host.Step(FRAME);
    if (game.gameManager->IsTurnLoopRunning()) return "the turn loop still runs after the end";
    if (game.clocks[0]->IsTicking() || game.clocks[1]->IsTicking())
        return "a clock still ticks after the end";
    if (game.board->IsMoving()) return "a move task still runs after the end";
    if (game.engine->EngineListener) return "the engine still reports to the ended game";
    return ViewsMatchBoard();
}

bool SoakRun::TryUndo() {
    if (!game.board->IsUndoAvailable()) return false;
    const std::string before = game.board->BoardPositionFen();
    game.gameState->UIEventTrigger->OnBtnUndoMoveTriggered();
    ++totals.undos;
    return game.board->BoardPositionFen() != before;
}

bool SoakRun::HumanTurn(Rng& rng) {
    const PieceColor color = game.engine->ActiveColor;
    const int roll = static_cast<int>(rng() % 100);
    if (roll < 6 && TryUndo()) return true;
    if (roll < 12) {
        // A touch on a random point, then another: often refused, sometimes a legal move.
        Tap(Square(static_cast<int>(rng() % 10), static_cast<int>(rng() % 9)));
        Tap(Square(static_cast<int>(rng() % 10), static_cast<int>(rng() % 9)));
        ++totals.refused;
        return false;
    }
    const auto moves = LegalMoves(*game.board->Board, color);
    if (moves.empty()) return false;
    const std::string& move = moves[rng() % moves.size()];
    Tap(move.substr(0, 2));
    Tap(move.substr(2, 2));
    return false;
}

// A restart or exit waits for a running search, which takes wall time (up to two seconds at level
// 5) while frames fly by: bound it by the wall clock alone.
bool SoakRun::Finish() {
    return StepUntil([this] { return !game.gameManager->IsFinalizing(); }, 1e9);
}

std::optional<std::string> SoakRun::PlayGame(std::uint64_t seed, int index, bool verbose) {
    Rng rng(seed * 1000003u + static_cast<std::uint64_t>(index));
    ChooseSettings(rng);
    auto& state = *game.gameState;
    game.gameManager->OnStartGame();
    log.Clear();
    if (!StepUntil([&] { return state.allowMove; }, 5.0)) return "the engine never confirmed the new game";
    ++totals.games;
    PieceColor lastColor = game.engine->ActiveColor;
    int halfMoves = 0;
    int actedAt = 0;
    std::string how = "ended";
    while (true) {
        if (state.isGameEnd) {
            if (auto fault = AfterEnd()) return fault;
            break;
        }
        if (game.engine->ActiveColor != lastColor) {
            lastColor = game.engine->ActiveColor;
            ++halfMoves;
            if (auto fault = AfterMove()) return fault;
        }
        // Now and then a player restarts, leaves or pauses: at a change of turn, or (rarely) while
        // the computer thinks.
        const bool turnChanged = halfMoves != actedAt;
        actedAt = halfMoves;
        const bool act = turnChanged || rng() % 20000 == 0;
        const int choice = act ? static_cast<int>(rng() % 100) : 100;
        if (choice < 2 || halfMoves > MAX_HALF_MOVES) {
            ++totals.restarts;
            how = halfMoves > MAX_HALF_MOVES ? "restarted at the move cap" : "restarted";
            game.gameState->UIEventTrigger->OnBtnRestartTriggered();
            if (!Finish()) return "the restart never finished" + RecentLog();
            break;
        }
        if (choice < 3) {
            ++totals.exits;
            game.gameState->UIEventTrigger->OnBtnExitTriggered();
            if (!Finish()) return "the exit never finished" + RecentLog();
            host.Step(FRAME);
            if (!game.board->PieceMap().empty()) {
                return "the board was not cleared on exit (" + std::to_string(game.board->PieceMap().size()) +
                       " points mapped, finalizing " + std::to_string(game.gameManager->IsFinalizing()) +
                       ", ended " + std::to_string(state.isGameEnd) + ")" + RecentLog();
            }
            return std::nullopt;
        }
        if (choice < 6) {
            ++totals.pauses;
            Platform::Time::SetTimeScale(0.0f);
            host.AdvanceSeconds(0.5, FRAME);
            Platform::Time::SetTimeScale(1.0f);
        }
        std::optional<std::string> undoFault;
        if (state.allowMove && state.IsHuman(game.engine->ActiveColor) && !game.board->IsMoving()) {
            if (HumanTurn(rng)) undoFault = ViewsMatchBoard();
        } else {
            host.Step(FRAME);
            // A search runs on the wall clock while frames cost microseconds: while the computer
            // thinks, frames are slowed down so that a search spans a believable stretch of game
            // time and the clocks do not fly.
            if (state.IsComputer(game.engine->ActiveColor) && !state.allowMove && !game.board->IsMoving()) {
                std::this_thread::sleep_for(std::chrono::microseconds(500));
            }
        }
        if (undoFault) return undoFault;
    }
    if (verbose) {
        const auto player = [&state](PieceColor color) {
            return state.IsHuman(color) ? std::string("human")
                                        : "level " + std::to_string(state.ColorStrength(color));
        };
        std::printf("cchess-soak: game %d  %s against %s, time %d, %d half-moves, %s\n", index,
                    player(PieceColor::Red).c_str(), player(PieceColor::Black).c_str(), state.gameTimeSeconds,
                    halfMoves, how.c_str());
    }
    // Back to the menu, as a player leaves; the next game starts from there.
    game.gameState->UIEventTrigger->OnBtnExitTriggered();
    if (!Finish()) return "the exit never finished" + RecentLog();
    host.Step(FRAME);
    return std::nullopt;
}

#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "CChess/Core/Data/MoveValidateEnum.h"
#include "CChess/Core/Data/PieceColor.h"
#include "CChess/Core/Models/Board.h"
#include "CChess/Core/Utils/EnumUtils.h"
#include "CChess/Core/Utils/NotationUtils.h"
#include "Platform/Backends/Sdl/SdlHost.h"

namespace App::Components {
class BoardBehavior;
}
namespace App::Data {
class GameState;
}
namespace App::Managers {
class GameManager;
}
namespace App::Records {
class GameScreenAids;
}
namespace App::Scenes {
struct AppSceneHandles;
}

// What the game's benchmarks share: an offscreen window without sound, the moves that keep a piece
// sliding, and the app's game screen set up for two players taking turns at one device.
namespace AppBench {

// An offscreen SDL host; none (and the benchmark skipped with the reason) when it cannot open.
inline std::unique_ptr<Platform::SdlHost> OffscreenHost(benchmark::State& state, const char* title) {
    Platform::SdlCommandLine options;
    options.offscreen = true;
    options.audio = false;
    auto host = std::make_unique<Platform::SdlHost>(options, title);
    if (!host->Ok()) {
        state.SkipWithError(host->Error().c_str());
        return nullptr;
    }
    return host;
}

// Two rooks' moves there and back, so a piece is always sliding and the position repeats.
inline constexpr std::array<std::pair<const char*, CChess::Core::PieceColor>, 4> SLIDES{
    {{"h2e2", CChess::Core::PieceColor::Red},
     {"h7e7", CChess::Core::PieceColor::Black},
     {"e2h2", CChess::Core::PieceColor::Red},
     {"e7h7", CChess::Core::PieceColor::Black}}};

// A game of `plies` quiet moves from the standard start, each to a position not seen before and
// leaving the other side a move: it never ends by a rule, and every move is an ordinary one.
inline std::vector<std::string> QuietGame(int plies) {
    auto board = CChess::Core::Board::NewGameBoard();
    std::set<std::string> seen{board->PositionFEN()};
    std::vector<std::string> moves;
    CChess::Core::PieceColor side = CChess::Core::PieceColor::Red;
    for (int ply = 0; ply < plies; ++ply) {
        bool moved = false;
        // Starting the search at another square each ply spreads the moves over the board.
        for (int tried = 0; tried < 90 * 90 && !moved; ++tried) {
            const int pair = (tried + ply * 617) % (90 * 90);
            const int from = pair / 90;
            const int to = pair % 90;
            const auto verdict = board->CheckLegalMove(from % 9, from / 9, to % 9, to / 9, side);
            if (verdict.MoveValidate != CChess::Core::MoveValidateEnum::LegalMove ||
                verdict.CapturedOpponent) {
                continue;
            }
            const std::string fromSquare = CChess::Core::NotationUtils::BoardPos(from % 9, from / 9);
            const std::string toSquare = CChess::Core::NotationUtils::BoardPos(to % 9, to / 9);
            auto next = CChess::Core::Board::NewGameBoard(board->PositionFEN());
            next->MakeMove(fromSquare, toSquare);
            const CChess::Core::PieceColor other = CChess::Core::EnumUtils::Opponent(side);
            if (seen.count(next->PositionFEN()) != 0 || !next->HasAnyLegalMove(other)) {
                continue;
            }
            board->MakeMove(fromSquare, toSquare);
            seen.insert(board->PositionFEN());
            moves.push_back(fromSquare + toSquare);
            side = other;
            moved = true;
        }
        if (!moved) break;
    }
    return moves;
}

// The app's game screen with the aids (their offer at the start turned off), two human seats and a
// 600 s clock, on an offscreen host whose data folder is a scratch folder of its own, removed with
// it. Only app_bench links what it needs (the records' screen aids).
class OffscreenGameScreen {
  public:
    // None (and the benchmark skipped with the reason) when the host cannot open. `name` ("save")
    // tells the window and the scratch folder apart from those of other benchmarks.
    static std::unique_ptr<OffscreenGameScreen> Open(benchmark::State& state, const std::string& name);
    ~OffscreenGameScreen();
    OffscreenGameScreen(const OffscreenGameScreen&) = delete;
    OffscreenGameScreen& operator=(const OffscreenGameScreen&) = delete;

    // Lets the opening scene settle, starts the game and waits until the first side may move.
    void StartGame();
    // One frame at 60 Hz.
    void Frame();
    // A touch on a point as the turn loop hands it to the board.
    void Touch(const std::string& square, CChess::Core::PieceColor side);

    App::Data::GameState& State();
    App::Managers::GameManager& Manager();
    App::Components::BoardBehavior& Board();
    App::Records::GameScreenAids& Aids();
    const std::filesystem::path& DataFolder() const { return folder_.path; }

  private:
    // Removes the folder after everything that writes into it (the members after it) is gone.
    struct ScratchFolder {
        explicit ScratchFolder(std::filesystem::path folder);
        ~ScratchFolder();
        ScratchFolder(const ScratchFolder&) = delete;
        ScratchFolder& operator=(const ScratchFolder&) = delete;
        std::filesystem::path path;
    };

    OffscreenGameScreen(const std::string& name, std::unique_ptr<Platform::SdlHost> host);

    ScratchFolder folder_;
    std::unique_ptr<Platform::SdlHost> host_;
    // After the host, so the scene goes before the host that runs it.
    std::unique_ptr<App::Scenes::AppSceneHandles> app_;
    App::Records::GameScreenAids* aids_ = nullptr;
};

// Times the steps of each iteration and gives the iteration the time of its longest step; the
// longest step of the whole run is reported as the counter "longest_us".
class LongestStepTimer {
  public:
    template <typename Step>
    void Time(const Step& step) {
        const auto start = std::chrono::steady_clock::now();
        step();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        iteration_ = std::max(iteration_, seconds);
    }
    // Ends an iteration of a benchmark that uses manual time.
    void FinishIteration(benchmark::State& state) {
        state.SetIterationTime(iteration_);
        overall_ = std::max(overall_, iteration_);
        iteration_ = 0.0;
    }
    void ReportLongest(benchmark::State& state) const { state.counters["longest_us"] = overall_ * 1e6; }

  private:
    double iteration_ = 0.0;
    double overall_ = 0.0;
};

}  // namespace AppBench

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "CChess/Core/Data/PieceColor.h"
#include "CChess/Engines/BestMoveListener.h"
#include "CChess/Engines/IChessEngineListener.h"
#include "Platform/Tasks/Task.h"

namespace CChess::Engine {

// What the game asks of its engine driver, in slot order.
class IChessEngineBehavior {
  public:
    virtual ~IChessEngineBehavior() = default;

    virtual void StartEngine() = 0;
    virtual void NewGame(Core::PieceColor startColor, const std::string& startFEN, bool useRandomMask,
                         bool useBook) = 0;
    virtual void GoDepth(std::int32_t depth) = 0;
    virtual void GoTimeLimit(std::int32_t seconds) = 0;
    virtual void MakeMove(const std::string& move) = 0;
    // Takes back the last move of each side.
    virtual void UndoMove(Core::PieceColor color) = 0;
    // A game taken up again: its start position (opened by `startColor`) and every move played
    // since, so that the engine's rulings and undo see the whole game.
    virtual void ContinueGame(Core::PieceColor startColor, const std::string& startFEN,
                              const std::vector<std::string>& playedMoves, bool useRandomMask,
                              bool useBook) = 0;
    virtual void StopEngine() = 0;
    virtual Core::PieceColor GetActiveColor() const = 0;
    // A stepped task that ends once no search is running.
    virtual Platform::Task WaitForThinking() = 0;
    virtual void RegisterListener(IChessEngineListener* listener) = 0;

    // A search for someone other than the game (a hint): its best move goes to `replyTo` alone, never
    // to the registered listener, which is not swapped; a search that ends without a move tells
    // `replyTo` so (OnNoBestMove). The next search or new game ends the routing, so a reply that never
    // came cannot be taken for a later one.
    virtual void GoDepthFor(std::int32_t depth, BestMoveListener& replyTo) = 0;
    virtual void GoTimeLimitFor(std::int32_t seconds, BestMoveListener& replyTo) = 0;
};

}  // namespace CChess::Engine

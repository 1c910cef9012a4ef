#pragma once

#include <string>
#include <vector>

#include "App/Data/GameState.h"
#include "CChess/Core/Models/GameRecord.h"
#include "Platform/Clock/DateTime.h"

namespace App::Records {

// The record of a game played on the game screen: the players as the menu chose them, the date, the
// start (left out for the standard one) and the moves so far.
class GameRecordMaker {
  public:
    static constexpr const char* EVENT_NAME = "Casual game";
    static constexpr const char* SITE_NAME = "CChess";

    // "Player" for a human, "Chuhe level N" for the computer.
    static std::string PlayerName(const Data::GameState& state, CChess::Core::PieceColor color);
    static CChess::Core::GameRecord Make(const Data::GameState& state, const std::string& startFen,
                                         const std::vector<std::string>& moves, const std::string& result,
                                         const Platform::DateTime& when);
};

}  // namespace App::Records

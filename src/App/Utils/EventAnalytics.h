#pragma once

#include <string>
#include <utility>
#include <vector>

#include "CChess/Core/Data/GameResultEnum.h"
#include "CChess/Core/Data/PieceColor.h"
#include "CChess/Core/Data/PlayerType.h"

namespace App::Data {
class GameState;
}

namespace App::Utils {

// The game's analytics events: names and text parameters built from the game state, handed to the
// analytics service. The game manager is the only caller.
class EventAnalytics {
  public:
    EventAnalytics() = delete;

    static constexpr const char* EVENT_GAME_START = "game_start";
    static constexpr const char* EVENT_GAME_EXIT_MID = "game_exit_mid";
    static constexpr const char* EVENT_GAME_EXIT_END = "game_exit_end";
    static constexpr const char* EVENT_GAME_RESTART_MID = "game_restart_mid";
    static constexpr const char* EVENT_GAME_RESTART_END = "game_restart_end";
    static constexpr const char* EVENT_GAME_END_CHECKMATE = "game_end_checkmate";
    static constexpr const char* EVENT_GAME_END_TIMEOVER = "game_end_timeover";
    static constexpr const char* EVENT_GAME_END_DRAW = "game_end_draw";
    static constexpr const char* EVENT_PERPETUAL_MOVE_LOSS_HUMAN = "perpetualmove_loss_human";
    static constexpr const char* EVENT_PERPETUAL_MOVE_LOSS_COMPUTER = "perpetualmove_loss_computer";
    // A hint was shown to a human player (move_number: the game's move number then).
    static constexpr const char* EVENT_HINT_USED = "hint_used";
    static constexpr const char* PARAM_PLAYER_TYPE = "player_type";
    static constexpr const char* PARAM_TIME_LIMIT = "time_limit";
    static constexpr const char* PARAM_MOVE_NUMBER = "move_number";
    static constexpr const char* PARAM_GAME_COUNT = "game_count";
    static constexpr const char* PARAM_END_DETAIL = "end_detail";
    static constexpr const char* PARAM_DRAW_PERPETUAL = "draw_perpetual";
    static constexpr const char* PARAM_FEN = "fen";

    using Parameters = std::vector<std::pair<std::string, std::string>>;

    static void EventGameStart(const Data::GameState& gameState);
    static void EventGameRestart(const Data::GameState& gameState);
    static void EventGameEndCheckmate(const Data::GameState& gameState, bool isRedWin);
    static void EventGameEndTimeOver(const Data::GameState& gameState, bool isRedWin);
    static void EventGameEndDraw(const Data::GameState& gameState, bool isPerpetualMove);
    // playerType and perpetualResult are those of the side that made the repeating move.
    static void EventPerpetualMoveMade(const std::string& posFen, CChess::Core::PlayerType playerType,
                                       CChess::Core::GameResultEnum perpetualResult);
    static void EventGameExit(const Data::GameState& gameState);
    static void EventHintUsed(const Data::GameState& gameState);

    // wMan, bCom2: the colour letter, then Man for option 0 or Com and the option.
    static std::string PlayerTypeString(CChess::Core::PieceColor color, int playerTypeOption);
    // wMan_bCom2
    static std::string PlayerTypesString(int wPlayerTypeOption, int bPlayerTypeOption);
    // wMan_win_bCom3, wMan_loss_bCom3
    static std::string GameResult(int wPlayerType, int bPlayerType, bool isRedWin);
    // The event name of a perpetual ruling from the repeating side's type and result.
    static const char* PerpetualEventName(CChess::Core::PlayerType playerType,
                                          CChess::Core::GameResultEnum perpetualResult);

  private:
    static std::string PlayersText(const Data::GameState& gameState);
    static void Send(const char* eventName, const Parameters& parameters);
};

}  // namespace App::Utils

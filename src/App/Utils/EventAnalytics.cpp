#include "App/Utils/EventAnalytics.h"

#include <fmt/format.h>

#include "App/Data/GameState.h"
#include "App/Utils/Tools.h"
#include "CChess/Core/Utils/NotationUtils.h"
#include "OrvoFirebase/Analytics/Scripts/Core/BaseEventAnalytics.h"

namespace App::Utils {

using CChess::Core::GameResultEnum;
using CChess::Core::PieceColor;
using CChess::Core::PlayerType;

namespace {

std::string BoolText(bool value) {
    return value ? "True" : "False";
}

}  // namespace

std::string EventAnalytics::PlayerTypeString(PieceColor color, int playerTypeOption) {
    const char letter = CChess::Core::NotationUtils::ColorChar(color);
    const std::string kind = playerTypeOption == 0 ? "Man" : fmt::format("Com{}", playerTypeOption);
    return fmt::format("{}{}", letter, kind);
}

std::string EventAnalytics::PlayerTypesString(int wPlayerTypeOption, int bPlayerTypeOption) {
    return PlayerTypeString(PieceColor::Red, wPlayerTypeOption) + "_" +
           PlayerTypeString(PieceColor::Black, bPlayerTypeOption);
}

std::string EventAnalytics::GameResult(int wPlayerType, int bPlayerType, bool isRedWin) {
    return PlayerTypeString(PieceColor::Red, wPlayerType) + "_" + (isRedWin ? "win" : "loss") + "_" +
           PlayerTypeString(PieceColor::Black, bPlayerType);
}

const char* EventAnalytics::PerpetualEventName(PlayerType playerType, GameResultEnum perpetualResult) {
    const bool humanLost = (playerType == PlayerType::Human && perpetualResult == GameResultEnum::Loss) ||
                           (playerType == PlayerType::Computer && perpetualResult == GameResultEnum::Win);
    return humanLost ? EVENT_PERPETUAL_MOVE_LOSS_HUMAN : EVENT_PERPETUAL_MOVE_LOSS_COMPUTER;
}

std::string EventAnalytics::PlayersText(const Data::GameState& gameState) {
    return PlayerTypesString(gameState.playerRedStrength, gameState.playerBlackStrength);
}

void EventAnalytics::EventGameStart(const Data::GameState& gameState) {
    Send(EVENT_GAME_START, {{PARAM_PLAYER_TYPE, PlayersText(gameState)},
                            {PARAM_TIME_LIMIT, Tools::FormatMinutesSecond(gameState.gameTimeSeconds)}});
}

void EventAnalytics::EventGameRestart(const Data::GameState& gameState) {
    Send(gameState.isGameEnd ? EVENT_GAME_RESTART_END : EVENT_GAME_RESTART_MID,
         {{PARAM_MOVE_NUMBER, std::to_string(gameState.moveNumber)},
          {PARAM_GAME_COUNT, std::to_string(gameState.gameCount)}});
}

void EventAnalytics::EventGameEndCheckmate(const Data::GameState& gameState, bool isRedWin) {
    Send(EVENT_GAME_END_CHECKMATE, {{PARAM_MOVE_NUMBER, std::to_string(gameState.moveNumber)},
                                    {PARAM_END_DETAIL, GameResult(gameState.playerRedStrength,
                                                                  gameState.playerBlackStrength, isRedWin)}});
}

void EventAnalytics::EventGameEndTimeOver(const Data::GameState& gameState, bool isRedWin) {
    Send(EVENT_GAME_END_TIMEOVER, {{PARAM_MOVE_NUMBER, std::to_string(gameState.moveNumber)},
                                   {PARAM_TIME_LIMIT, Tools::FormatMinutesSecond(gameState.gameTimeSeconds)},
                                   {PARAM_END_DETAIL, GameResult(gameState.playerRedStrength,
                                                                 gameState.playerBlackStrength, isRedWin)}});
}

void EventAnalytics::EventGameEndDraw(const Data::GameState& gameState, bool isPerpetualMove) {
    Send(EVENT_GAME_END_DRAW, {{PARAM_MOVE_NUMBER, std::to_string(gameState.moveNumber)},
                               {PARAM_DRAW_PERPETUAL, BoolText(isPerpetualMove)},
                               {PARAM_PLAYER_TYPE, PlayersText(gameState)}});
}

void EventAnalytics::EventPerpetualMoveMade(const std::string& posFen, PlayerType playerType,
                                            GameResultEnum perpetualResult) {
    Send(PerpetualEventName(playerType, perpetualResult), {{PARAM_FEN, posFen}});
}

void EventAnalytics::EventGameExit(const Data::GameState& gameState) {
    Send(gameState.isGameEnd ? EVENT_GAME_EXIT_END : EVENT_GAME_EXIT_MID,
         {{PARAM_MOVE_NUMBER, std::to_string(gameState.moveNumber)},
          {PARAM_GAME_COUNT, std::to_string(gameState.gameCount)}});
}

void EventAnalytics::EventHintUsed(const Data::GameState& gameState) {
    Send(EVENT_HINT_USED, {{PARAM_MOVE_NUMBER, std::to_string(gameState.moveNumber)}});
}

void EventAnalytics::Send(const char* eventName, const Parameters& parameters) {
    std::vector<OrvoFirebase::EventAnalytics::EventParameter> list;
    list.reserve(parameters.size());
    for (const auto& [name, value] : parameters) {
        list.push_back({name, value});
    }
    OrvoFirebase::EventAnalytics::BaseEventAnalytics::LogEvent(eventName, list);
}

}  // namespace App::Utils

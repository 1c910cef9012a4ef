#include "App/Data/GameState.h"

#include <nlohmann/json.hpp>

namespace App::Data {

using CChess::Core::PieceColor;
using CChess::Core::PlayerType;

bool GameState::IsTwoHuman() const {
    return playerRedType == PlayerType::Human && playerBlackType == PlayerType::Human;
}

bool GameState::IsSamePlayerTypes() const {
    return playerRedType == playerBlackType;
}

bool GameState::IsHuman(PieceColor color) const {
    return GetPlayerType(color) == PlayerType::Human;
}

bool GameState::IsComputer(PieceColor color) const {
    return GetPlayerType(color) == PlayerType::Computer;
}

PlayerType GameState::GetPlayerType(PieceColor color) const {
    return color == PieceColor::Black ? playerBlackType : playerRedType;
}

std::int32_t GameState::ColorStrength(PieceColor color) const {
    return color == PieceColor::Black ? playerBlackStrength : playerRedStrength;
}

void GameState::OnAfterDeserialize() {
    gameCount = 0;
    allowMove = false;
    isGameEnd = false;
}

void from_json(const nlohmann::json& json, GameState& state) {
    const auto playerType = [&](const char* key, PlayerType fallback) {
        const int value = json.value(key, static_cast<int>(fallback));
        return value == 0 ? PlayerType::Human : PlayerType::Computer;
    };
    state.playerRedType = playerType("playerRedType", state.playerRedType);
    state.playerRedStrength = json.value("playerRedStrength", state.playerRedStrength);
    state.playerBlackType = playerType("playerBlackType", state.playerBlackType);
    state.playerBlackStrength = json.value("playerBlackStrength", state.playerBlackStrength);
    state.gameTimeSeconds = json.value("gameTimeSeconds", state.gameTimeSeconds);
    state.InitFen = json.value("InitFen", state.InitFen);
    state.moveNumber = json.value("moveNumber", state.moveNumber);
    state.gameCount = json.value("gameCount", state.gameCount);
    state.allowMove = json.value("allowMove", state.allowMove);
    state.isGameEnd = json.value("isGameEnd", state.isGameEnd);
}

}  // namespace App::Data

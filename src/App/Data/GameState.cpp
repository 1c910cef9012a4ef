#include "App/Data/GameState.h"

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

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

namespace {

// A 32-bit integer field, or the fallback when it is absent. nlohmann would convert a fraction or an
// out-of-range number with a cast whose result is undefined; such a field makes the asset invalid.
std::int32_t IntField(const nlohmann::json& json, const char* key, std::int32_t fallback) {
    const auto found = json.find(key);
    if (found == json.end()) return fallback;
    constexpr auto low = std::numeric_limits<std::int32_t>::min();
    constexpr auto high = std::numeric_limits<std::int32_t>::max();
    if (found->is_number_unsigned() && found->get<std::uint64_t>() <= static_cast<std::uint64_t>(high)) {
        return static_cast<std::int32_t>(found->get<std::uint64_t>());
    }
    if (found->is_number_integer() && !found->is_number_unsigned()) {
        const auto value = found->get<std::int64_t>();
        if (value >= low && value <= high) return static_cast<std::int32_t>(value);
    }
    throw std::invalid_argument(std::string("GameState: ") + key + " is not a 32-bit integer");
}

bool BoolField(const nlohmann::json& json, const char* key, bool fallback) {
    const auto found = json.find(key);
    if (found == json.end()) return fallback;
    if (!found->is_boolean())
        throw std::invalid_argument(std::string("GameState: ") + key + " is not a boolean");
    return found->get<bool>();
}

std::string TextField(const nlohmann::json& json, const char* key, const std::string& fallback) {
    const auto found = json.find(key);
    if (found == json.end()) return fallback;
    if (!found->is_string()) throw std::invalid_argument(std::string("GameState: ") + key + " is not a text");
    return found->get<std::string>();
}

PlayerType PlayerTypeField(const nlohmann::json& json, const char* key, PlayerType fallback) {
    return IntField(json, key, static_cast<std::int32_t>(fallback)) == 0 ? PlayerType::Human
                                                                         : PlayerType::Computer;
}

}  // namespace

void from_json(const nlohmann::json& json, GameState& state) {
    if (!json.is_object()) throw std::invalid_argument("GameState: the asset is not an object");
    state.playerRedType = PlayerTypeField(json, "playerRedType", state.playerRedType);
    state.playerRedStrength = IntField(json, "playerRedStrength", state.playerRedStrength);
    state.playerBlackType = PlayerTypeField(json, "playerBlackType", state.playerBlackType);
    state.playerBlackStrength = IntField(json, "playerBlackStrength", state.playerBlackStrength);
    state.gameTimeSeconds = IntField(json, "gameTimeSeconds", state.gameTimeSeconds);
    state.InitFen = TextField(json, "InitFen", state.InitFen);
    state.moveNumber = IntField(json, "moveNumber", state.moveNumber);
    state.gameCount = IntField(json, "gameCount", state.gameCount);
    state.allowMove = BoolField(json, "allowMove", state.allowMove);
    state.isGameEnd = BoolField(json, "isGameEnd", state.isGameEnd);
}

}  // namespace App::Data

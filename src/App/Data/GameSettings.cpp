#include "App/Data/GameSettings.h"

#include <algorithm>

#include "App/Data/GameState.h"
#include "Platform/Storage/PlayerPrefs.h"

namespace App::Data {

using CChess::Core::PlayerType;

std::int32_t GameSettings::PlayerOptionFromStored(std::int32_t stored) {
    return std::clamp(stored, 0, MAX_PLAYER_OPTION);
}

std::int32_t GameSettings::TimeOptionFromStored(std::int32_t stored) {
    return std::clamp(stored, 0, MAX_TIME_OPTION);
}

PlayerType GameSettings::PlayerTypeFromOption(std::int32_t option) {
    return option == 0 ? PlayerType::Human : PlayerType::Computer;
}

std::int32_t GameSettings::LimitSecondsFromTimeOption(std::int32_t option) {
    if (option < 1 || option > 3) {
        return -1;
    }
    return 2400 - 600 * option;
}

void GameSettings::LoadInto(GameState& state) {
    const std::int32_t red = PlayerOptionFromStored(
        Platform::PlayerPrefs::GetInt(SETTING_PLAYER_RED_TYPE, DEFAULT_PLAYER_RED_TYPE_VALUE));
    const std::int32_t black = PlayerOptionFromStored(
        Platform::PlayerPrefs::GetInt(SETTING_PLAYER_BLACK_TYPE, DEFAULT_PLAYER_BLACK_TYPE_VALUE));
    const std::int32_t time =
        TimeOptionFromStored(Platform::PlayerPrefs::GetInt(SETTING_TIME_LIMIT, DEFAULT_TIME_LIMIT_VALUE));
    state.playerRedType = PlayerTypeFromOption(red);
    state.playerRedStrength = red;
    state.playerBlackType = PlayerTypeFromOption(black);
    state.playerBlackStrength = black;
    state.gameTimeSeconds = LimitSecondsFromTimeOption(time);
}

GameSettings::EngineRequest GameSettings::EngineRequestForStrength(std::int32_t strength) {
    using Kind = EngineRequest::Kind;
    switch (strength) {
        case 1:
        case 2:
        case 3:
            return {Kind::Depth, strength};
        case 4:
            return {Kind::TimeSeconds, 1};
        case 5:
            return {Kind::TimeSeconds, 2};
        default:
            return {};
    }
}

}  // namespace App::Data

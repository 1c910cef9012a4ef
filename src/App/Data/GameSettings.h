#pragma once

#include <cstdint>

#include "CChess/Core/Data/PlayerType.h"

namespace App::Data {

class GameState;

// The four stored settings (keys and defaults), the mapping from menu options to game state and
// the computer strength's engine request. The settings panel writes the preferences; everything
// that turns an option into game state goes through here.
class GameSettings {
  public:
    GameSettings() = delete;

    static constexpr const char* SETTING_PLAYER_RED_TYPE = "PlayerRedType";
    static constexpr const char* SETTING_PLAYER_BLACK_TYPE = "PlayerBlackType";
    static constexpr const char* SETTING_TIME_LIMIT = "TimeLimit";
    static constexpr const char* SETTING_SOUND = "Sound";

    static constexpr std::int32_t DEFAULT_PLAYER_RED_TYPE_VALUE = 0;
    static constexpr std::int32_t DEFAULT_PLAYER_BLACK_TYPE_VALUE = 2;
    static constexpr std::int32_t DEFAULT_TIME_LIMIT_VALUE = 2;
    static constexpr std::int32_t DEFAULT_SOUND_VALUE = 1;

    // The option a stored value stands for: a damaged value (out of range) is read as the nearest
    // option there is, the way the dropdowns show it, so the seat it sets up can always play. The
    // stored value itself stays as it is until the player chooses again.
    static constexpr std::int32_t MAX_PLAYER_OPTION = 5;
    static constexpr std::int32_t MAX_TIME_OPTION = 3;
    static std::int32_t PlayerOptionFromStored(std::int32_t stored);
    static std::int32_t TimeOptionFromStored(std::int32_t stored);

    // Human for option 0, Computer for any other; the strength kept beside it is the option itself.
    static CChess::Core::PlayerType PlayerTypeFromOption(std::int32_t option);
    // 1800, 1200 or 600 s for options 1, 2, 3; -1 (no limit) for anything else.
    static std::int32_t LimitSecondsFromTimeOption(std::int32_t option);

    // Fills the players, strengths and time of `state` from the stored preferences (defaults where
    // nothing is stored).
    static void LoadInto(GameState& state);

    // What the engine is asked for a computer move at a strength.
    struct EngineRequest {
        enum class Kind { None, Depth, TimeSeconds };
        Kind kind = Kind::None;
        std::int32_t value = 0;
        friend bool operator==(const EngineRequest&, const EngineRequest&) = default;
    };
    // 1..3: that search depth; 4, 5: 1 s and 2 s of search; anything else: no request.
    static EngineRequest EngineRequestForStrength(std::int32_t strength);
};

}  // namespace App::Data

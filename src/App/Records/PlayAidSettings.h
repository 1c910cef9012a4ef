#pragma once

#include <cstdint>
#include <string_view>

#include "CChess/Core/Data/NotationStyle.h"

namespace App::Records {

// The stored choices of what the game screen adds to the plain board: the notation of the move
// list (or no list), the hint control, and the offer to continue an unfinished game.
class PlayAidSettings {
  public:
    static constexpr const char* SETTING_MOVE_LIST = "MoveListNotation";
    static constexpr const char* SETTING_HINT = "HintShown";
    static constexpr const char* SETTING_RESUME = "ResumeOffered";

    // Options of the move list setting, in the order a dropdown shows them.
    enum class MoveListOption : std::int32_t {
        Chinese = 0,
        ChineseTraditional = 1,
        Wxf = 2,
        Coordinate = 3,
        Hidden = 4
    };
    static constexpr MoveListOption DEFAULT_MOVE_LIST = MoveListOption::Chinese;

    // A stored value outside the options reads as the default.
    static MoveListOption GetMoveList() { return GetMoveList(DEFAULT_MOVE_LIST); }
    // Nothing stored (or a value outside the options) reads as `fallback`: the default of the
    // app's language, traditional characters on a Traditional Chinese screen.
    static MoveListOption GetMoveList(MoveListOption fallback);
    static MoveListOption DefaultMoveListFor(std::string_view languageCode);
    static void SetMoveList(MoveListOption option);
    static bool IsMoveListShown() { return GetMoveList() != MoveListOption::Hidden; }
    // The notation of a shown list; Hidden maps to the default's.
    static CChess::Core::NotationStyle NotationOf(MoveListOption option);
    // The notation a saved record's moves are written in: the list's, so the record reads as the
    // player reads the game; coordinates (ICCS) when the list is hidden.
    static CChess::Core::NotationStyle RecordNotationOf(MoveListOption option);

    static bool IsHintShown();
    static void SetHintShown(bool shown);
    static bool IsResumeOffered();
    static void SetResumeOffered(bool offered);
};

}  // namespace App::Records

#pragma once

#include <cstdint>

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
    static MoveListOption GetMoveList();
    static void SetMoveList(MoveListOption option);
    static bool IsMoveListShown() { return GetMoveList() != MoveListOption::Hidden; }
    // The notation of a shown list; Hidden maps to the default's.
    static CChess::Core::NotationStyle NotationOf(MoveListOption option);

    static bool IsHintShown();
    static void SetHintShown(bool shown);
    static bool IsResumeOffered();
    static void SetResumeOffered(bool offered);
};

}  // namespace App::Records

#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "CChess/Core/Data/MoveValidateEnum.h"

namespace CChess::Core {

// The verdict on one proposed move. Note that threatPosition is (row, column), unlike Movement's X = column.
struct MoveValidation {
    MoveValidateEnum MoveValidate = MoveValidateEnum::LegalMove;
    std::string Description = "The movement is correct.";
    bool CapturedOpponent = false;
    std::pair<std::int32_t, std::int32_t> threatPosition{-1, -1};
};

}  // namespace CChess::Core

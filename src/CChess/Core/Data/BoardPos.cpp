#include "CChess/Core/Data/BoardPos.h"

#include "CChess/Core/Utils/NotationUtils.h"

namespace CChess::Core {

std::string BoardPos::Notation() const {
    if (IsEqual(UNKNOWN)) {
        return "UNKNOWN BoardPos";
    }
    return NotationUtils::BoardPos(column, row);
}

}  // namespace CChess::Core

#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "CChess/Core/Models/GameRecord.h"

namespace CChess::Core {

// What reading a game record gave: the record, or the first problem found with the line (counted from
// 1) on which it stands.
struct GameRecordReadResult {
    std::optional<GameRecord> Record;
    std::string Error;
    std::int32_t Line = 0;

    bool Ok() const { return Record.has_value(); }
};

}  // namespace CChess::Core

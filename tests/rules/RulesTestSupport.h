#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "CChess/Core/Models/Board.h"
#include "CChess/Core/Utils/Log.h"

namespace CChess::Core::Testing {

// Captures the rules core's log lines for the life of the object.
class LogCapture {
  public:
    LogCapture() {
        SetLogSink(
            [this](LogLevel level, std::string_view line) { lines.emplace_back(level, std::string(line)); });
    }
    ~LogCapture() { ResetLogSink(); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::pair<LogLevel, std::string>> lines;
};

// Opens the protected parts of the board that the tests need to see.
class TestBoard : public Board {
  public:
    static std::unique_ptr<TestBoard> FromFen(std::string_view placement) {
        auto board = std::make_unique<TestBoard>();
        board->initGame(placement);
        return board;
    }

    using Board::initGame;
    using Board::isFreePath;
    using Board::isSuicideMove;

    const MoveData& RedRecord() const { return lastRedMove; }
    const MoveData& BlackRecord() const { return lastBlackMove; }
    std::pair<std::int32_t, std::int32_t> ThreatPos() const { return cachedThreatPos; }
};

}  // namespace CChess::Core::Testing

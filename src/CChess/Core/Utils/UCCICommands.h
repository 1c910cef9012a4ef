#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace CChess::Core {

// The command texts the app builds for the engine, and the keywords it looks for in the engine's replies.
class UCCICommands {
  public:
    UCCICommands() = delete;

    static constexpr std::string_view FEEDBACK_STARTOK = "startok";
    static constexpr std::string_view FEEDBACK_READYOK = "readyok";
    static constexpr std::string_view FEEDBACK_NEWGAMEOK = "newgameok";
    static constexpr std::string_view FEEDBACK_BESTMOVE_NO_BOOK = "bestmove_nobook";
    static constexpr std::string_view FEEDBACK_BESTMOVE_USE_BOOK = "bestmove_book";
    static constexpr std::string_view FEEDBACK_MOVE_STATUS = "status";
    static constexpr std::string_view FEEDBACK_STOPOK = "stopok";
    // The engine's answer to "stop": the search it was asked for gives no move.
    static constexpr std::string_view FEEDBACK_NOBESTMOVE = "nobestmove";

    // The moves joined with single spaces; an empty list gives an empty text.
    static std::string ToMovesString(const std::vector<std::string>& listMove);
    // "position fen <fen> moves <moves>".
    static std::string position(std::string_view fen, std::string_view moves);
    // "go depth <depth>".
    static std::string goDepth(std::int32_t depth);
    // "go time <milliseconds>". The product saturates at the 32-bit limits instead of wrapping round to a
    // time of the wrong sign.
    static std::string goTimeSecs(std::int32_t remainingTimeSecs);
    // "go movetime <milliseconds>", the milliseconds as the shortest text that reads back as the same
    // 32-bit float (1500, 1.5, 1e+10).
    static std::string go(float moveTimeSec);
    // "go wtime <whiteTime> btime <blackTime>".
    static std::string go(std::int32_t whiteTime, std::int32_t blackTime);
};

}  // namespace CChess::Core

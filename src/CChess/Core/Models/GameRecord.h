#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "CChess/Core/Data/NotationStyle.h"
#include "CChess/Core/Data/PieceColor.h"

namespace CChess::Core {

struct GameRecordReadResult;

// One game as a Xiangqi PGN record: the seven-tag roster (Event, Site, Date, Round, Red, Black, Result)
// after [Game "Chinese Chess"], [SetUp "1"] and [FEN "..."] when the game does not start from the standard
// position, a [Format] tag naming the notation of the moves, further tags, then the numbered moves and the
// result. Moves are kept in coordinate form (h2e2) and written in ICCS form (H2-E2) unless WXF or Chinese
// is asked for.
//
// Reading takes the three notations (by the Format tag, or by the look of each move when there is none),
// skips comments ({...} and ; to the end of the line), variations ((...), nested), numeric annotations
// ($1), move numbers and the suffixes ! and ?; any other text is an error with its line number. Every move
// is checked against the rules from the start position. A file of several games gives its first.
class GameRecord {
  public:
    static constexpr std::string_view GAME_TAG = "Chinese Chess";
    static constexpr std::string_view UNKNOWN_RESULT = "*";

    std::string Event = "?";
    std::string Site = "?";
    std::string Date = "????.??.??";
    std::string Round = "?";
    std::string Red = "?";
    std::string Black = "?";
    // 1-0 Red won, 0-1 Black won, 1/2-1/2 drawn, * unfinished or unknown.
    std::string Result = std::string(UNKNOWN_RESULT);
    // The starting position as a game FEN (placement, space, w or b); empty for the standard start with Red
    // to move.
    std::string StartFen;
    // Tags beyond the roster, Game, SetUp, FEN and Format, in the order they were read or added.
    std::vector<std::pair<std::string, std::string>> OtherTags;
    // The moves from the start, in coordinate form.
    std::vector<std::string> Moves;

    // The record as PGN text, the moves in the chosen notation (Coordinate means ICCS, H2-E2). Throws
    // std::invalid_argument for a move that is not legal where it stands, a start position that is not a
    // real one, a result other than the four, or a tag name that PGN cannot hold.
    std::string Write(NotationStyle style = NotationStyle::Coordinate) const;

    // The text of each move in turn, replayed from the start: what a move list shows. Coordinate gives
    // the engine's form (h2e2). Throws std::invalid_argument like Write for a move that cannot be played.
    std::vector<std::string> MoveTexts(NotationStyle style) const;

    // Reads the first game of a PGN text.
    static GameRecordReadResult Read(std::string_view text);

    // The game FEN the moves start from: StartFen, or the standard start with Red to move.
    std::string StartPosition() const;

    friend bool operator==(const GameRecord&, const GameRecord&) = default;
};

class Board;

// The texts of a game's moves one at a time, each written from the position before it, with the
// checks of GameRecord::MoveTexts: a list that grows by one move pays for that move only.
class MoveTextWriter {
  public:
    // `startFen`: a game FEN, or empty for the standard start. Throws std::invalid_argument for a
    // start that is no real position.
    explicit MoveTextWriter(std::string_view startFen);
    ~MoveTextWriter();
    MoveTextWriter(MoveTextWriter&&) noexcept;
    MoveTextWriter& operator=(MoveTextWriter&&) noexcept;

    // The text of `move` (coordinates, h2e2) in `style`; the move is then made. Throws
    // std::invalid_argument, naming the move by its number, for a move the position does not allow;
    // the writer is then left as it was.
    std::string Next(std::string_view move, NotationStyle style);
    std::size_t Count() const { return count; }

  private:
    std::unique_ptr<Board> board;
    PieceColor side;
    std::size_t count = 0;
};

}  // namespace CChess::Core

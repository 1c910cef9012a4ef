#pragma once

// Reads the text form of an opening book, one position a line:
//
//   # a comment
//   startpos : h2e2 8, b2e2 3, c3c4
//   startpos moves h2e2 : h9g7 10, b9c7 6
//   fen rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w moves b2e2 : h9g7
//
// Each move is a legal move of the position, optionally followed by its weight (1 to 65535,
// 1 when left out). The same move filed twice for the same position adds up its weights.

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Book.h"
#include "Position.h"

namespace chuhe {

class BookBuilder {
  public:
    BookBuilder();

    // Adds one line; returns an empty text, or what is wrong with the line (nothing is added then).
    std::string addLine(std::string_view line);
    std::vector<BookRecord> records() const;
    std::size_t positionCount() const;

  private:
    std::string readPosition(std::string_view text);
    std::string readMoves(std::string_view text, std::vector<std::pair<Move, int>>& moves) const;

    std::map<std::pair<std::uint64_t, Move>, int> weights_;
    Position position_;
};

}  // namespace chuhe

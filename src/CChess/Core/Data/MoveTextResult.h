#pragma once

#include <string>

namespace CChess::Core {

// What a move text names in a position: the coordinate move (h2e2) when it names exactly one legal move,
// otherwise an empty move and an English sentence saying why (no such piece, an impossible or illegal
// move, or more than one move).
struct MoveTextResult {
    std::string Move;
    std::string Reason;

    bool Found() const { return !Move.empty(); }
};

}  // namespace CChess::Core

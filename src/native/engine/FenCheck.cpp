#include "FenCheck.h"

#include <array>

namespace chuhe::ucci {

namespace {

constexpr const char* kSideNames[2] = {"Red", "Black"};

bool isPieceLetter(char c) {
    switch (c) {
        case 'r':
        case 'n':
        case 'h':
        case 'b':
        case 'e':
        case 'a':
        case 'k':
        case 'c':
        case 'p':
        case 'R':
        case 'N':
        case 'H':
        case 'B':
        case 'E':
        case 'A':
        case 'K':
        case 'C':
        case 'P':
            return true;
        default:
            return false;
    }
}

// The placement field's shape: ten ranks of nine points each, known letters only.
std::string placementFault(std::string_view placement) {
    if (placement.empty()) return "no placement";
    int ranks = 1;
    int points = 0;
    int row = 9;
    for (const char c : placement) {
        if (c == '/') {
            if (points != 9 && ranks <= 10)
                return "rank " + std::to_string(row) + " has " + std::to_string(points) + " points, not 9";
            ++ranks;
            --row;
            points = 0;
        } else if (c >= '1' && c <= '9') {
            points += c - '0';
        } else if (isPieceLetter(c)) {
            ++points;
        } else {
            return std::string("unknown letter '") + c + "'";
        }
    }
    if (ranks != 10) return std::to_string(ranks) + " ranks, not 10";
    if (points != 9) return "rank 0 has " + std::to_string(points) + " points, not 9";
    return {};
}

bool inPalace(int square, int side) {
    const int column = squareColumn(square);
    const int row = squareRow(square);
    const int low = side == kRed ? 0 : 7;
    return column >= 3 && column <= 5 && row >= low && row <= low + 2;
}

// One General a side in its palace and at most 16 pieces a side, counted from the text (the reader
// stops taking pieces of a side at 16 and a second General).
std::string materialFault(std::string_view placement, const Position& position) {
    std::array<int, 2> pieces{};
    std::array<int, 2> generals{};
    for (const char c : placement) {
        if (!isPieceLetter(c)) continue;
        const int side = c >= 'a' ? kBlack : kRed;
        ++pieces[side];
        if (c == 'k' || c == 'K') ++generals[side];
    }
    for (int side = kRed; side <= kBlack; ++side) {
        const std::string name = kSideNames[side];
        if (generals[side] == 0) return name + " has no General";
        if (generals[side] > 1) return name + " has " + std::to_string(generals[side]) + " Generals";
        if (pieces[side] > Position::kMaxPiecesPerSide)
            return name + " has " + std::to_string(pieces[side]) + " pieces, at most 16";
        if (!inPalace(position.generalSquare(side), side)) return name + "'s General is outside its palace";
    }
    return {};
}

}  // namespace

std::string fenFault(std::string_view fen, Position& scratch) {
    const std::size_t blank = fen.find(' ');
    const std::string_view placement = fen.substr(0, blank);
    if (std::string fault = placementFault(placement); !fault.empty()) return fault;
    if (blank == std::string_view::npos || blank + 1 >= fen.size()) return "no side to move";
    const std::string_view side = fen.substr(blank + 1, fen.find(' ', blank + 1) - blank - 1);
    if (side != "w" && side != "b" && side != "r")
        return "the side to move is '" + std::string(side) + "', not w or b";
    scratch.setFen(fen);
    if (std::string fault = materialFault(placement, scratch); !fault.empty()) return fault;
    // The side not to move in check: its General could be taken, which no game reaches. Read with
    // the other side to move, the position says so through its own check test (facing Generals
    // included).
    const int mover = scratch.sideToMove();
    std::string turned(fen.substr(0, blank + 1));
    turned += mover == kRed ? 'b' : 'w';
    scratch.setFen(turned);
    if (scratch.inCheck())
        return std::string(kSideNames[mover ^ 1]) + " is in check with " + kSideNames[mover] + " to move";
    return {};
}

}  // namespace chuhe::ucci

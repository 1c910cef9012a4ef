// chuhe: Chuhe's console program. Reads commands on standard input:
//   position fen <FEN> [moves m1 m2 ...] | position startpos [moves ...]
//   perft <depth>   one line "<move>: <count>" per root move, then "nodes <N> time <ms> nps <N>"
//   d               the board and its FEN
//   quit
// Unknown lines are ignored.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "Position.h"

namespace {

using chuhe::Position;

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// Moves are made as the engine's front end makes them: a text that is no move ends the list, a
// move that cannot be made is skipped, and a capture starts the history afresh.
void applyMoves(Position& position, std::string_view moves) {
    while (!moves.empty()) {
        const std::size_t blank = moves.find(' ');
        const std::string_view text = moves.substr(0, blank);
        moves = blank == std::string_view::npos ? std::string_view{} : moves.substr(blank + 1);
        const chuhe::Move move = chuhe::decodeMove(text);
        if (move == chuhe::kNoMove) return;
        if (!position.isLegal(move) || !position.makeMove(move)) continue;
        if (position.lastMoveCaptured()) position.setIrreversiblePoint();
    }
}

void setPosition(Position& position, std::string_view arguments) {
    std::string_view fen;
    if (startsWith(arguments, "startpos")) {
        fen = chuhe::kStartFen;
        arguments.remove_prefix(8);
    } else if (startsWith(arguments, "fen ")) {
        arguments.remove_prefix(4);
        fen = arguments.substr(0, arguments.find(" moves "));
        arguments.remove_prefix(fen.size());
    } else {
        return;
    }
    position.setFen(fen);
    if (startsWith(arguments, " moves ")) applyMoves(position, arguments.substr(7));
}

void runPerft(Position& position, int depth) {
    const auto start = std::chrono::steady_clock::now();
    std::uint64_t nodes = depth <= 0 ? 1 : 0;
    chuhe::Move moves[chuhe::kMaxMoves];
    const int n = depth <= 0 ? 0 : position.generateLegalMoves(moves);
    for (int i = 0; i < n; ++i) {
        if (!position.makeMove(moves[i])) continue;  // only when the history is full
        const std::uint64_t count = position.perft(depth - 1);
        position.unmakeMove();
        nodes += count;
        std::printf("%s: %llu\n", chuhe::moveText(moves[i]).c_str(), static_cast<unsigned long long>(count));
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    const long long micros = std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count();
    const unsigned long long nps =
        micros > 0 ? nodes * 1000000ull / static_cast<unsigned long long>(micros) : 0;
    std::printf("nodes %llu time %lld nps %llu\n", static_cast<unsigned long long>(nodes), micros / 1000,
                nps);
    std::fflush(stdout);
}

void display(const Position& position) {
    static constexpr char kLetters[2][8] = {{'.', 'R', 'N', 'B', 'A', 'K', 'C', 'P'},
                                            {'.', 'r', 'n', 'b', 'a', 'k', 'c', 'p'}};
    for (int row = 9; row >= 0; --row) {
        std::printf("%d ", row);
        for (int column = 0; column <= 8; ++column) {
            const int piece = position.pieceAt(chuhe::squareAt(column, row));
            const char letter =
                chuhe::isPiece(piece) ? kLetters[chuhe::pieceSide(piece)][chuhe::pieceKind(piece)] : '.';
            std::printf(" %c", letter);
        }
        std::printf("\n");
    }
    std::printf("   a b c d e f g h i\n");
    std::printf("fen %s\n", position.fen().c_str());
    std::fflush(stdout);
}

}  // namespace

int main() {
    chuhe::initialise();
    static Position position;  // static: the history makes it large for a stack frame
    position.setFen(chuhe::kStartFen);
    std::string line;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string_view text = line;
        if (text == "quit") break;
        if (text == "d") display(position);
        if (startsWith(text, "position ")) setPosition(position, text.substr(9));
        if (startsWith(text, "perft ")) runPerft(position, std::atoi(line.c_str() + 6));
    }
    return 0;
}

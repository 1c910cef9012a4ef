// FEN + move list reading and making the moves, as the front end does with a position command:
// the first line is the FEN, the rest a blank-separated move list. Any move that decodes is
// tried; legal ones are made. Invariants are checked along the way.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FenCheck.h"
#include "Position.h"

namespace {

void require(bool condition) {
    if (!condition) __builtin_trap();
}

chuhe::Position& position() {
    static chuhe::Position p;
    return p;
}

chuhe::Position& other() {
    static chuhe::Position p;
    return p;
}

// A FEN the front end takes is one the engine can search: both Generals in their palaces, at most
// 16 pieces a side, the side not to move not in check; the further fields of a UCI FEN change
// nothing, and what the position writes back is taken as well.
void checkFenVerdict(std::string_view fen) {
    chuhe::Position& scratch = other();
    const std::string fault = chuhe::ucci::fenFault(fen, scratch);
    const std::size_t blank = fen.find(' ');
    if (blank != std::string_view::npos && blank + 1 < fen.size() &&
        fen.find(' ', blank + 1) == std::string_view::npos) {
        const std::string withFields = std::string(fen) + " - - 0 1";
        require(chuhe::ucci::fenFault(withFields, scratch) == fault);
    }
    if (!fault.empty()) return;
    chuhe::Position& p = position();
    require(p.setFen(fen));
    for (int side = chuhe::kRed; side <= chuhe::kBlack; ++side) {
        const int general = p.generalSquare(side);
        require(general != 0 && p.pieceAt(general) == chuhe::pieceCode(side, chuhe::kGeneral));
        require(p.pieceListSize(side) <= chuhe::Position::kMaxPiecesPerSide);
    }
    std::string turned = p.fen();
    turned.back() = turned.back() == 'w' ? 'b' : 'w';
    scratch.setFen(turned);
    require(!scratch.inCheck());
    const std::string written = p.fen();
    require(chuhe::ucci::fenFault(written, scratch).empty());
}

void exercise(chuhe::Position& p) {
    chuhe::Move moves[chuhe::kMaxMoves];
    const int pseudo = p.generateMoves(moves);
    require(pseudo <= chuhe::kMaxMoves);
    for (int i = 0; i < pseudo; ++i)
        require(p.isPseudoLegal(moves[i]));
    int fullyTested = 0;
    for (int i = 0; i < pseudo; ++i)
        fullyTested += p.isLegal(moves[i]) ? 1 : 0;
    const int legal = p.generateLegalMoves(moves);
    require(legal <= pseudo);
    require(legal == fullyTested);
    for (int i = 0; i < legal; ++i)
        require(p.isLegal(moves[i]));
    require((legal == 0) == p.hasNoLegalMove());
    (void)p.generateCaptures(moves);
    (void)p.repetitionVerdict(1);
    (void)p.isMaterialDraw();
}

std::vector<chuhe::Move> sortedCaptures(const chuhe::Position& p) {
    chuhe::Move moves[chuhe::kMaxMoves];
    std::vector<chuhe::Move> captures(moves, moves + p.generateCaptures(moves));
    std::sort(captures.begin(), captures.end());
    return captures;
}

// makeMove takes shortcuts in its attack tests; on every pseudo-legal move it must accept exactly
// the legal ones, flag check as a position read afresh does, and keep the line bits that capture
// generation reads in step with the board.
void checkEveryMove(chuhe::Position& p) {
    if (p.historyLength() >= chuhe::Position::kMaxHistory) return;
    chuhe::Move moves[chuhe::kMaxMoves];
    const int pseudo = p.generateMoves(moves);
    for (int i = 0; i < pseudo; ++i) {
        const bool legal = p.isLegal(moves[i]);
        require(p.makeMove(moves[i]) == legal);
        if (!legal) continue;
        other().setFen(p.fen());
        require(other().inCheck() == p.inCheck());
        require(sortedCaptures(other()) == sortedCaptures(p));
        p.unmakeMove();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = input.find('\n');
    const std::string_view fen = input.substr(0, newline);
    std::string_view list =
        newline == std::string_view::npos ? std::string_view{} : input.substr(newline + 1);

    checkFenVerdict(fen);
    chuhe::Position& p = position();
    p.setFen(fen);
    const std::string start = p.fen();
    // What we write we must read back to the same position.
    require(other().setFen(start));
    require(other().fen() == start && other().key() == p.key());
    exercise(p);
    checkEveryMove(p);

    int made = 0;
    while (!list.empty()) {
        const std::size_t blank = list.find(' ');
        const std::string_view text = list.substr(0, blank);
        list = blank == std::string_view::npos ? std::string_view{} : list.substr(blank + 1);
        const chuhe::Move move = chuhe::decodeMove(text);
        if (move == chuhe::kNoMove) continue;
        require(chuhe::moveText(move) == text);
        if (!p.isLegal(move)) continue;
        if (p.historyLength() >= chuhe::Position::kMaxHistory) break;
        require(p.makeMove(move));
        ++made;
        other().setFen(p.fen());
        require(other().key() == p.key());
        require(other().inCheck() == p.inCheck());
        exercise(p);
        checkEveryMove(p);
    }
    for (int i = 0; i < made; ++i)
        p.unmakeMove();
    require(p.fen() == start);
    return 0;
}

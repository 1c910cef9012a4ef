// FEN + move list reading and making the moves, as the front end does with a position command:
// the first line is the FEN, the rest a blank-separated move list. Any move that decodes is
// tried; legal ones are made. Invariants are checked along the way.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "BoardTables.h"
#include "Evaluate.h"
#include "Position.h"
#include "StaticExchange.h"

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

// The exchange on a move's target worked out the plain way, as a check of the search's quick
// one: the board is copied, pieces are taken off it as they capture, and the lines are walked
// point by point. The attackers come in the same order: Soldier, Advisor, Elephant, Horse, Cannon,
// Rook, General; among equals the first in the order of the steps (for lines: row before file,
// the lower direction before the higher).
class PlainExchange {
  public:
    explicit PlainExchange(const chuhe::Position& p) {
        for (int square = 0; square < chuhe::kSquares; ++square)
            board_[square] = p.pieceAt(square);
    }

    int value(chuhe::Move move) {
        const int from = chuhe::moveFrom(move);
        const int to = chuhe::moveTo(move);
        int gains[40];
        int depth = 0;
        gains[0] = worth(board_[to]);
        int onTarget = board_[from];
        int side = chuhe::pieceSide(onTarget) ^ 1;
        board_[from] = chuhe::kEmpty;
        while (depth < 39) {
            const int attacker = leastAttacker(to, side);
            if (attacker == 0) break;
            ++depth;
            gains[depth] = worth(onTarget) - gains[depth - 1];
            onTarget = board_[attacker];
            board_[attacker] = chuhe::kEmpty;
            side ^= 1;
        }
        while (depth > 0) {
            --depth;
            gains[depth] = std::min(gains[depth], -gains[depth + 1]);
        }
        return gains[0];
    }

  private:
    static int worth(int piece) {
        return chuhe::pieceKind(piece) == chuhe::kGeneral ? 10000 : chuhe::Evaluator::pieceValue(piece);
    }

    int at(int square) const { return board_[square & 255]; }

    int leastAttacker(int target, int side) const {
        using namespace chuhe;
        const board::Tables& t = board::gTables;
        const int soldier = pieceCode(side, kSoldier);
        if (at(target - board::forwardStep(side)) == soldier) return target - board::forwardStep(side);
        for (const int beside : {target - 1, target + 1})
            if (at(beside) == soldier && !t.ownHalf[side][beside]) return beside;
        if (t.palace[side][target])
            for (const int step : board::kDiagonal)
                if (at(target + step) == pieceCode(side, kAdvisor)) return target + step;
        if (t.ownHalf[side][target])
            for (const int step : board::kDiagonal)
                if (at(target + 2 * step) == pieceCode(side, kElephant) && at(target + step) == kEmpty)
                    return target + 2 * step;
        for (const board::Jump& jump : board::kHorseJumps) {
            const int horse = target - jump.delta;
            if (at(horse) == pieceCode(side, kHorse) && at(horse + jump.leg) == kEmpty) return horse;
        }
        // Row down, file down, row up, file up: the line order of the quick exchange.
        constexpr int kLines[4] = {-1, -16, 1, 16};
        for (const int step : kLines) {
            const int cannon = behindScreen(target, step);
            if (cannon != 0 && at(cannon) == pieceCode(side, kCannon)) return cannon;
        }
        for (const int step : kLines) {
            const int rook = firstPiece(target, step);
            if (rook != 0 && at(rook) == pieceCode(side, kRook)) return rook;
        }
        if (t.palace[side][target])
            for (const int step : board::kOrthogonal)
                if (at(target + step) == pieceCode(side, kGeneral)) return target + step;
        return 0;
    }

    // The first piece from `square` along `step`, or 0 at the board's edge.
    int firstPiece(int square, int step) const {
        for (int next = square + step; at(next) != chuhe::kOffBoard; next += step)
            if (at(next) != chuhe::kEmpty) return next;
        return 0;
    }
    int behindScreen(int square, int step) const {
        const int screen = firstPiece(square, step);
        return screen == 0 ? 0 : firstPiece(screen, step);
    }

    int board_[chuhe::kSquares];
};

// Every pseudo-legal move's exchange, the quick way and the plain way.
void checkExchanges(const chuhe::Position& p) {
    chuhe::Move moves[chuhe::kMaxMoves];
    const int pseudo = p.generateMoves(moves);
    for (int i = 0; i < pseudo; ++i)
        require(chuhe::staticExchange(p, moves[i]) == PlainExchange(p).value(moves[i]));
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

    chuhe::Position& p = position();
    p.setFen(fen);
    const std::string start = p.fen();
    // What we write we must read back to the same position.
    require(other().setFen(start));
    require(other().fen() == start && other().key() == p.key());
    exercise(p);
    checkEveryMove(p);
    checkExchanges(p);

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
        checkExchanges(p);
    }
    for (int i = 0; i < made; ++i)
        p.unmakeMove();
    require(p.fen() == start);
    return 0;
}

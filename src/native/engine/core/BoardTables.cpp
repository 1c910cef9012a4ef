#include "BoardTables.h"

namespace chuhe {

namespace board {

Tables gTables;
LineTables gLines;
StepTables gSteps;

namespace {

// splitmix64: a fixed seed gives the same keys on every run.
std::uint64_t nextRandom(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// One line of `length` points: what the point `at` sees when the points in `occupied` hold pieces.
LineView viewAlongLine(int length, int at, unsigned occupied) {
    LineView view{};
    for (int direction = 0; direction < 2; ++direction) {
        const int step = direction == 0 ? -1 : 1;
        int found = 0;
        for (int point = at + step, steps = 1; point >= 0 && point < length; point += step, ++steps) {
            if ((occupied >> point & 1u) == 0) {
                if (found == 0) ++view.empties;
                continue;
            }
            if (found == 0) view.first[direction] = static_cast<std::uint8_t>(steps);
            if (found == 1) view.second[direction] = static_cast<std::uint8_t>(steps);
            if (++found == 2) break;
        }
    }
    return view;
}

void buildLineTables() {
    for (int column = 0; column < 9; ++column)
        for (unsigned occupied = 0; occupied < (1u << 9); ++occupied)
            gLines.rows[column][occupied] = viewAlongLine(9, column, occupied);
    for (int row = 0; row < 10; ++row)
        for (unsigned occupied = 0; occupied < (1u << 10); ++occupied)
            gLines.files[row][occupied] = viewAlongLine(10, row, occupied);
}

void addStep(StepList& list, int to, int leg) {
    list.to[list.count] = static_cast<std::uint8_t>(to);
    list.leg[list.count] = static_cast<std::uint8_t>(leg);
    ++list.count;
}

// Called after the board tables: it reads onBoard, palace and ownHalf.
void buildStepTables() {
    const Tables& t = gTables;
    for (int from = 0; from < kSquares; ++from) {
        if (!t.onBoard[from]) continue;
        for (int side : {kRed, kBlack}) {
            auto list = [&](int kind) -> StepList& { return gSteps.lists[kind][side][from]; };
            list(kHorse).legMask = 0xFF;
            list(kElephant).legMask = 0xFF;
            for (const Jump& jump : kHorseJumps)
                if (t.onBoard[from + jump.delta]) addStep(list(kHorse), from + jump.delta, from + jump.leg);
            for (int d : kDiagonal) {
                if (t.ownHalf[side][from + 2 * d]) addStep(list(kElephant), from + 2 * d, from + d);
                if (t.palace[side][from + d]) addStep(list(kAdvisor), from + d, from);
            }
            for (int d : kOrthogonal)
                if (t.palace[side][from + d]) addStep(list(kGeneral), from + d, from);
            if (t.onBoard[from + forwardStep(side)]) addStep(list(kSoldier), from + forwardStep(side), from);
            if (!t.ownHalf[side][from]) {
                if (t.onBoard[from - 1]) addStep(list(kSoldier), from - 1, from);
                if (t.onBoard[from + 1]) addStep(list(kSoldier), from + 1, from);
            }
        }
    }
}

void buildTables() {
    buildLineTables();
    Tables& t = gTables;
    for (int sq = 0; sq < kSquares; ++sq) {
        const int column = squareColumn(sq);
        const int row = squareRow(sq);
        t.onBoard[sq] = isOnBoard(sq);
        const bool palaceColumn = column >= 3 && column <= 5;
        t.palace[kRed][sq] = t.onBoard[sq] && palaceColumn && row <= 2;
        t.palace[kBlack][sq] = t.onBoard[sq] && palaceColumn && row >= 7;
        t.ownHalf[kRed][sq] = t.onBoard[sq] && row <= 4;
        t.ownHalf[kBlack][sq] = t.onBoard[sq] && row >= 5;
    }
    for (int& leg : t.horseLeg)
        leg = 0;
    for (const Jump& jump : kHorseJumps)
        t.horseLeg[jump.delta + 256] = jump.leg;
    std::uint64_t state = 0x43687568652D3130ull;
    for (auto& perPiece : t.zobrist)
        for (std::uint64_t& key : perPiece)
            key = nextRandom(state);
    t.sideKey = nextRandom(state);
    buildStepTables();
}

}  // namespace

}  // namespace board

void initialise() {
    static const bool built = (board::buildTables(), true);
    (void)built;
}

}  // namespace chuhe

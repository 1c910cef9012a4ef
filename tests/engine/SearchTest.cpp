#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "Book.h"
#include "EngineFixture.h"
#include "Evaluate.h"

namespace chuhe::ucci {
namespace {

class SearchTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        send("setoption usehash on");
        send("setoption pruning large");
        send("setoption knowledge large");
    }
    std::string bestAt(const std::string& position, int depth) {
        send(position);
        const Replies r = send("go depth " + std::to_string(depth));
        return r.size() == 1 ? r[0] : std::string("none");
    }
};

TEST_F(SearchTest, TakesAHangingRookAndSavesItsOwn) {
    // Red's rook can take the rook on b9 before it takes Red's.
    EXPECT_EQ(bestAt("position fen 1r2k4/9/9/9/9/9/9/9/9/1R1K5 w", 3), "bestmove_nobook b0b9");
    // Black's rook on e5 is attacked by the red horse and must step away or be defended.
    send("position fen 3k5/9/9/4r4/9/3N5/9/9/9/5K3 b");
    send("go depth 4");
    const Move move = engine->lastSearch().move;
    EXPECT_EQ(moveFrom(move), squareAt(4, 6)) << moveText(move);
}

TEST_F(SearchTest, FindsAMateInTwo) {
    // A rook takes rank 8 away, the General has to step aside, the other rook mates on rank 9;
    // checking at once lets the General out.
    EXPECT_NE(bestAt("position fen 4k4/9/R8/1R7/9/9/9/9/9/3K5 w", 5), "none");
    EXPECT_EQ(engine->lastSearch().score, Search::kMate - 3);
}

TEST_F(SearchTest, EvaluationIsTheSameForTheMirrorImage) {
    Evaluator evaluator;
    evaluator.setKnowledge(true);
    Position position;
    position.setFen("r1bakab1r/9/1cn4c1/p1p1p1p1p/9/2P6/P3P1P1P/1C2C1N2/9/RNBAKAB1R b");
    evaluator.prepare(position);
    const Position mirror = Book::mirrored(position);
    EXPECT_EQ(evaluator.evaluate(position), evaluator.evaluate(mirror));
}

TEST_F(SearchTest, EvaluationIsSymmetricBetweenTheColours) {
    Evaluator evaluator;
    evaluator.setKnowledge(true);
    const std::string fen = "rnbakab1r/9/1c4nc1/p1p1p1p1p/9/2P6/P3P1P1P/1C2C1N2/9/RNBAKAB1R w";
    // The same position seen from the other side: ranks in reverse order, colours swapped.
    std::string flipped;
    std::size_t end = fen.find(' ');
    for (std::size_t start = 0; start < end;) {
        std::size_t slash = fen.find('/', start);
        if (slash == std::string::npos || slash > end) slash = end;
        std::string rank = fen.substr(start, slash - start);
        for (char& c : rank)
            c = std::isupper(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(c))
                                                            : static_cast<char>(std::toupper(c));
        flipped = flipped.empty() ? rank : rank + "/" + flipped;
        start = slash + 1;
    }
    Position red;
    Position black;
    red.setFen(fen);
    black.setFen(flipped + " b");
    evaluator.prepare(red);
    const int redScore = evaluator.evaluate(red);
    evaluator.prepare(black);
    EXPECT_EQ(redScore, evaluator.evaluate(black));
}

TEST_F(SearchTest, TableSumFollowsEveryMoveIncrementally) {
    const char* fens[] = {
        "r1bakab1r/9/1cn4c1/p1p1p1p1p/9/2P6/P3P1P1P/1C2C1N2/9/RNBAKAB1R b",
        "2bak4/4a4/4b4/9/2p1c4/9/3R5/4B4/4A4/3AK1B2 w",
        "3akab2/9/4b4/p3p1p1p/2p6/6P2/P1P1P3P/2N1B4/4A4/2BAK4 w",
    };
    for (bool knowledge : {false, true}) {
        Evaluator evaluator;
        evaluator.setKnowledge(knowledge);
        for (const char* fen : fens) {
            Position position;
            position.setFen(fen);
            evaluator.prepare(position);
            const int before = evaluator.tableSum(position);
            Move moves[kMaxMoves];
            const int n = position.generateLegalMoves(moves);
            ASSERT_GT(n, 0);
            for (int i = 0; i < n; ++i) {
                const int from = moveFrom(moves[i]);
                const int to = moveTo(moves[i]);
                const int delta = evaluator.moveDelta(position.pieceAt(from), from, to, position.pieceAt(to));
                ASSERT_TRUE(position.makeMove(moves[i]));
                EXPECT_EQ(evaluator.tableSum(position), before + delta) << fen << " " << moveText(moves[i]);
                position.unmakeMove();
            }
        }
    }
}

TEST_F(SearchTest, NoiseStaysWithinItsMaskAndVariesWithTheSalt) {
    Evaluator evaluator;
    Position position;
    position.setFen(std::string(kStartFen));
    evaluator.prepare(position);
    const int plain = evaluator.evaluate(position);
    bool varied = false;
    for (std::uint64_t salt = 1; salt <= 64; ++salt) {
        evaluator.setNoise(31, salt * 0x9E3779B97F4A7C15ull);
        const int noisy = evaluator.evaluate(position);
        EXPECT_LE(std::abs(noisy - plain), 31);
        varied = varied || noisy != plain;
    }
    EXPECT_TRUE(varied);
}

TEST_F(SearchTest, ProbeReportsWhatTheTableHolds) {
    char buffer[4096] = {};
    std::FILE* out = fmemopen(buffer, sizeof buffer, "w");
    ASSERT_NE(out, nullptr);
    engine->setOutput(out);
    send("position startpos");
    send("go depth 4");
    send("probe startpos");
    send("probe fen 3k5/9/9/9/9/9/9/9/9/4K4 w");
    std::fclose(out);
    engine->setOutput(nullptr);
    const std::string text = buffer;
    EXPECT_NE(text.find("info probe key"), std::string::npos) << text;
    EXPECT_NE(text.find("exact score"), std::string::npos) << text;
    EXPECT_NE(text.find(" none\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace chuhe::ucci

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "HashTable.h"
#include "Network.h"
#include "Position.h"
#include "Rc4.h"
#include "Search.h"

namespace chuhe {
namespace {

// A network of random weights, large enough that sums cross the clipping bounds both ways.
std::unique_ptr<Network> randomNetwork(unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> feature(-90, 90);
    std::uniform_int_distribution<int> output(-Network::kMaxOutputWeight, Network::kMaxOutputWeight);
    auto network = std::make_unique<Network>();
    for (auto& row : network->featureWeights)
        for (auto& weight : row)
            weight = static_cast<std::int16_t>(feature(random));
    for (auto& bias : network->hiddenBias)
        bias = static_cast<std::int16_t>(feature(random) + 60);
    for (auto& weight : network->outputWeights)
        weight = static_cast<std::int16_t>(output(random));
    network->outputBias = 12345;
    return network;
}

bool sameAccumulators(const Network::Accumulator& a, const Network::Accumulator& b) {
    return std::memcmp(a.values, b.values, sizeof a.values) == 0;
}

class NetworkTest : public ::testing::Test {
  protected:
    void SetUp() override { initialise(); }
    void TearDown() override { Network::forcePortableKernels(false); }
    std::unique_ptr<Network> network = randomNetwork(7);
};

TEST_F(NetworkTest, UpdatesMoveByMoveMatchAFreshSumWithEveryKernel) {
    for (const bool portable : {false, true}) {
        Network::forcePortableKernels(portable);
        std::mt19937 random(3);
        Position position;
        position.setFen(kStartFen);
        Network::Accumulator running;
        network->refresh(position, running);
        for (int ply = 0; ply < 300; ++ply) {
            Move moves[kMaxMoves];
            const int count = position.generateLegalMoves(moves);
            if (count == 0) break;
            const Move move = moves[random() % static_cast<unsigned>(count)];
            const int piece = position.pieceAt(moveFrom(move));
            const int captured = position.pieceAt(moveTo(move));
            ASSERT_TRUE(position.makeMove(move));
            Network::Accumulator next;
            network->update(running, next, piece, moveFrom(move), moveTo(move), captured);
            running = next;
            Network::Accumulator fresh;
            network->refresh(position, fresh);
            ASSERT_TRUE(sameAccumulators(running, fresh)) << "ply " << ply << " " << Network::kernelName();
        }
    }
}

TEST_F(NetworkTest, EveryKernelGivesTheSameScores) {
    std::mt19937 random(11);
    std::uniform_int_distribution<int> value(-32768, 32767);
    std::uniform_int_distribution<int> nearClip(-40, Network::kQa + 40);
    for (int trial = 0; trial < 200; ++trial) {
        Network::Accumulator accumulator;
        for (auto& side : accumulator.values)
            for (auto& v : side)
                v = static_cast<std::int16_t>(trial % 2 ? value(random) : nearClip(random));
        Network::forcePortableKernels(true);
        const int portable = network->evaluate(accumulator, trial % 2);
        Network::forcePortableKernels(false);
        EXPECT_EQ(network->evaluate(accumulator, trial % 2), portable) << Network::kernelName();
    }
}

TEST_F(NetworkTest, EveryKernelWrapsAnUpdateAtSixteenBitsAlike) {
    // Sums far past 16 bits: a kernel that saturated, or widened and narrowed differently, would
    // part from the portable loop here (real networks never come near, which is why it is tested).
    std::mt19937 random(5);
    std::uniform_int_distribution<int> value(-32768, 32767);
    for (auto& row : network->featureWeights)
        for (auto& weight : row)
            weight = static_cast<std::int16_t>(value(random));
    std::uniform_int_distribution<int> kind(kRook, kSoldier);
    std::uniform_int_distribution<int> column(0, 8);
    std::uniform_int_distribution<int> row(0, 9);
    for (int trial = 0; trial < 100; ++trial) {
        Network::Accumulator in;
        for (auto& side : in.values)
            for (auto& v : side)
                v = static_cast<std::int16_t>(value(random));
        const int mover = static_cast<int>(random() % 2);
        const int piece = pieceCode(mover, kind(random));
        const int from = squareAt(column(random), row(random));
        const int to = squareAt(column(random), row(random));
        const int captured = trial % 3 == 0 ? kEmpty : pieceCode(mover ^ 1, kind(random));
        Network::Accumulator out[2];
        for (const bool portable : {false, true}) {
            Network::forcePortableKernels(portable);
            network->update(in, out[portable], piece, from, to, captured);
        }
        ASSERT_TRUE(sameAccumulators(out[0], out[1])) << "trial " << trial << " " << Network::kernelName();
    }
}

#ifdef CHUHE_EXPECTED_KERNELS
// A build that says which kernels it carries (the page's, tested under node) is held to it, so
// that the comparisons above do not quietly set the portable loop against itself.
TEST_F(NetworkTest, TheBuildEvaluatesWithTheKernelsItWasBuiltFor) {
    EXPECT_STREQ(Network::kernelName(), CHUHE_EXPECTED_KERNELS);
    Network::forcePortableKernels(true);
    EXPECT_STREQ(Network::kernelName(), "portable");
}
#endif

TEST_F(NetworkTest, ScoresAPositionAsItsTwinWithTheColoursSwapped) {
    // The board turned half round with the colours swapped is the same game for the other side.
    const std::pair<const char*, const char*> twins[] = {
        {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w",
         "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b"},
        {"3k5/9/9/4r4/9/3N5/9/9/9/5K3 b", "3k5/9/9/9/5n3/9/4R4/9/9/5K3 w"},
    };
    for (const auto& [fen, twin] : twins) {
        Position a;
        Position b;
        ASSERT_TRUE(a.setFen(fen));
        ASSERT_TRUE(b.setFen(twin));
        Network::Accumulator accumulatorA;
        Network::Accumulator accumulatorB;
        network->refresh(a, accumulatorA);
        network->refresh(b, accumulatorB);
        EXPECT_EQ(network->evaluate(accumulatorA, a.sideToMove()),
                  network->evaluate(accumulatorB, b.sideToMove()))
            << fen;
    }
}

TEST_F(NetworkTest, AFileReadsBackAsTheSameNetwork) {
    const std::string bytes = network->toBytes();
    ASSERT_EQ(bytes.size(), Network::kFileBytes);
    std::string error;
    const auto read =
        Network::fromBytes({reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()}, error);
    ASSERT_NE(read, nullptr) << error;
    EXPECT_EQ(read->toBytes(), bytes);
}

TEST_F(NetworkTest, RefusesDamagedFilesWithAReason) {
    const std::string good = network->toBytes();
    const std::size_t outputWeight = Network::kFileBytes - 8 - 4 - 2;  // the last output weight
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    auto changed = [&](std::size_t at, char value) {
        std::string bytes = good;
        bytes[at] = value;
        return bytes;
    };
    const Case cases[] = {
        {"cut short", good.substr(0, good.size() - 1), "bytes"},
        {"one byte too many", good + "x", "bytes"},
        {"empty", "", "bytes"},
        {"another magic", changed(0, 'X'), "not a network file"},
        {"another hidden size", changed(12, 1), "shape"},
        {"a weight changed", changed(1000, static_cast<char>(good[1000] ^ 1)), "damaged"},
        {"an output weight of 128",
         [&] {
             std::string bytes = changed(outputWeight, static_cast<char>(128));
             bytes[outputWeight + 1] = 0;
             return bytes;
         }(),
         "out of range"},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto* data = reinterpret_cast<const unsigned char*>(c.bytes.data());
        EXPECT_EQ(Network::fromBytes({data, c.bytes.size()}, error), nullptr) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

TEST_F(NetworkTest, ASearchWithTheNetworkFindsTheSameMoveWithEveryKernel) {
    // Debug builds also check every incremental accumulator of the search against a fresh sum.
    HashTable table;
    table.allocate(std::size_t{1} << 20);
    Rc4 random;
    SearchLimits limits;
    limits.batch = limits.useHash = limits.pruning = limits.knowledge = true;
    limits.goMode = GoMode::kNodes;
    limits.nodeLimit = 3000;
    SearchContext context;
    context.table = &table;
    context.random = &random;
    context.network = network.get();
    SearchResult results[2];
    for (const bool portable : {false, true}) {
        Network::forcePortableKernels(portable);
        table.clear();
        Position position;
        position.setFen("r1bakab1r/9/1cn4c1/p1p1p1p1p/9/2P6/P3P1P1P/1C2C1N2/9/RNBAKAB1R b");
        Search search;
        results[portable] = search.run(position, limits, context, 6);
        EXPECT_TRUE(position.isLegal(results[portable].move));
    }
    EXPECT_EQ(results[0].move, results[1].move);
    EXPECT_EQ(results[0].score, results[1].score);
    EXPECT_EQ(results[0].nodes, results[1].nodes);
}

}  // namespace
}  // namespace chuhe

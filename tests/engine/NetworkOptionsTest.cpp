#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "EngineFixture.h"
#include "Network.h"

namespace chuhe::ucci {
namespace {

int networkScore(const char* fen) {
    Position position;
    EXPECT_TRUE(position.setFen(fen)) << fen;
    Network::Accumulator accumulator;
    embeddedNetwork()->refresh(position, accumulator);
    return embeddedNetwork()->evaluate(accumulator, position.sideToMove());
}

TEST(BuiltInNetwork, JudgesTheStartAsLevelAndAMissingRookAsLost) {
    initialise();
    ASSERT_NE(embeddedNetwork(), nullptr);
    const int start = networkScore("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w");
    EXPECT_LT(std::abs(start), 80);
    struct Case {
        const char* fen;
        int atLeast;  // for the side to move; negative: at most
    };
    const Case cases[] = {
        {"1nbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w", 300},    // Black lacks a Rook
        {"1nbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b", -300},   // the same, Black to move
        {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/7C1/9/RNBAKABNR b", 150},      // Red lacks a Cannon
        {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/7C1/9/RNBAKABNR w", -150},
    };
    for (const Case& c : cases) {
        const int score = networkScore(c.fen);
        if (c.atLeast > 0)
            EXPECT_GE(score, c.atLeast) << c.fen;
        else
            EXPECT_LE(score, c.atLeast) << c.fen;
    }
}

class NetworkOptionsTest : public EngineFixture {
  protected:
    std::int64_t nodesOfASearch() {
        send("setoption newgame");
        send("position fen r1bakab1r/9/1cn4c1/p1p1p1p1p/9/2P6/P3P1P1P/1C2C1N2/9/RNBAKAB1R b");
        send("go depth 5");
        return engine->lastSearch().nodes;
    }
    std::string folder = ::testing::TempDir() + "chuhe-network-options";
};

TEST_F(NetworkOptionsTest, ChoosesBetweenTheNetworkAndTheHandWrittenEvaluation) {
    send("setoption usehash on");
    send("setoption pruning large");
    send("setoption knowledge large");
    const std::int64_t network = nodesOfASearch();
    send("setoption evaluation classical");
    const std::int64_t classical = nodesOfASearch();
    EXPECT_NE(network, classical);
    send("setoption evaluation network");
    EXPECT_EQ(nodesOfASearch(), network);
}

TEST_F(NetworkOptionsTest, WithoutKnowledgeTheNetworkIsNeverAsked) {
    // The app's levels search without knowledge: their strength must not depend on the network.
    send("setoption knowledge none");
    const std::int64_t network = nodesOfASearch();
    send("setoption evaluation classical");
    EXPECT_EQ(nodesOfASearch(), network);
}

TEST_F(NetworkOptionsTest, LoadsANetworkFileAndRefusesWhatIsNone) {
    std::filesystem::create_directories(folder);
    const std::string good = folder + "/good.nnue";
    const std::string damaged = folder + "/damaged.nnue";
    const std::string bytes = embeddedNetwork()->toBytes();
    std::ofstream(good, std::ios::binary) << bytes;
    std::ofstream(damaged, std::ios::binary) << bytes.substr(0, 1000);
    struct Case {
        std::string path;
        std::string reply;
    };
    const Case cases[] = {
        {good, "info string evalfile " + good + " loaded"},
        {damaged, "info string evalfile " + damaged + " not loaded: a network file is"},
        {folder + "/missing.nnue", "info string evalfile " + folder + "/missing.nnue not loaded: not a regular file"},
        {folder, "info string evalfile " + folder + " not loaded: not a regular file"},
    };
    for (const Case& c : cases) {
        const Replies r = send("setoption evalfile " + c.path);
        ASSERT_EQ(r.size(), 1u) << c.path;
        EXPECT_EQ(r[0].rfind(c.reply, 0), 0u) << r[0];
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace chuhe::ucci

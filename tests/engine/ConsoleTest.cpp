#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "UcciConsole.h"

namespace chuhe::ucci {
namespace {

class ConsoleTest : public ::testing::Test {
  protected:
    std::string output(const std::string& line) {
        ::testing::internal::CaptureStdout();
        keepGoing = console->handle(line);
        return ::testing::internal::GetCapturedStdout();
    }
    std::unique_ptr<UcciConsole> console = std::make_unique<UcciConsole>();
    bool keepGoing = true;
};

TEST_F(ConsoleTest, StartsAtFullStrengthWithoutNoise) {
    const SearchLimits& limits = console->engine().limits();
    EXPECT_TRUE(limits.useHash && limits.useBook && limits.pruning && limits.knowledge);
    EXPECT_EQ(limits.randomMask, 0);
    const std::string announced = output("ucci");
    EXPECT_EQ(announced.rfind("id name Chuhe", 0), 0u) << announced;
    EXPECT_NE(announced.find("option usehash type check default true\n"), std::string::npos);
    EXPECT_NE(announced.find("option randomness type combo"), std::string::npos);
    EXPECT_EQ(announced.substr(announced.size() - 7), "ucciok\n");
}

TEST_F(ConsoleTest, SpeaksUcciOnStandardOutput) {
    EXPECT_EQ(output("isready"), "readyok\n");
    EXPECT_EQ(output("position startpos moves h2e2 h9h5"), "");
    EXPECT_EQ(output("status"), "status 256\n");
    output("setoption batch on");
    const std::string searched = output("go depth 2");
    EXPECT_EQ(searched.rfind("info depth 1 score ", 0), 0u) << searched;
    EXPECT_NE(searched.find("\nbestmove "), std::string::npos) << searched;
    output("position fen 4k4/9/9/9/9/9/9/9/4p4/3AK4 w moves d0e1");
    EXPECT_EQ(output("go depth 2"), "nobestmove\n");
    EXPECT_TRUE(keepGoing);
    output("quit");
    EXPECT_FALSE(keepGoing);
}

TEST_F(ConsoleTest, OwnCommandsPerftAndBoard) {
    const std::string perft = output("perft 2");
    EXPECT_NE(perft.find("nodes 1920 "), std::string::npos) << perft;
    output("position fen 4k4/9/9/9/9/9/9/9/9/3K5 b");
    EXPECT_NE(output("d").find("fen 4k4/9/9/9/9/9/9/9/9/3K5 b"), std::string::npos);
}

TEST_F(ConsoleTest, StopFromAnotherThreadEndsASearchAndLaterLinesWait) {
    // No limit but depth 32: only the "stop" that another thread hands in can end this search.
    output("position startpos");
    std::thread sender([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        console->input().push("position startpos moves h2e2");
        console->input().push("isready");
        console->input().push("stop");
    });
    const std::string searched = output("go depth 32");
    sender.join();
    EXPECT_NE(searched.find("readyok\n"), std::string::npos) << searched;
    EXPECT_NE(searched.find("bestmove "), std::string::npos) << searched;
    EXPECT_LT(console->engine().lastSearch().depth, 32);
    // The position line arrived during the search and is handled after it.
    EXPECT_EQ(console->input().waitLine(), "position startpos moves h2e2");
}

TEST_F(ConsoleTest, BenchCountsTheSameNodesEveryRun) {
    const BenchResult first = console->bench(3);
    const BenchResult second = console->bench(3);
    EXPECT_GT(first.nodes, 1000u);
    EXPECT_EQ(first.nodes, second.nodes);
    const std::string line = output("bench 2");
    EXPECT_EQ(line.rfind("nodes ", 0), 0u) << line;
    EXPECT_NE(line.find(" nps "), std::string::npos) << line;
    // The bench leaves the console's settings as they were.
    EXPECT_FALSE(console->engine().limits().batch);
}

TEST_F(ConsoleTest, ThreadsOptionIsAdvertisedAndBounded) {
    const int cores = UcciConsole::maxThreads();
    EXPECT_NE(
        output("ucci").find("option threads type spin min 1 max " + std::to_string(cores) + " default 1\n"),
        std::string::npos);
    EXPECT_EQ(console->engine().threads(), 1);
    const struct {
        const char* line;
        int threads;
    } cases[] = {{"setoption threads 2", std::min(2, cores)},
                 {"setoption threads 0", 1},
                 {"setoption threads -5", 1},
                 {"setoption threads 100000", cores},
                 {"setoption Threads 1", 1}};
    for (const auto& c : cases) {
        output(c.line);
        EXPECT_EQ(console->engine().threads(), c.threads) << c.line;
    }
}

// Helper threads search copies of the position beside the console's own; the move is still a
// legal one of the position, and the count includes the helpers' nodes.
TEST_F(ConsoleTest, SearchWithSeveralThreadsGivesALegalMove) {
    output("setoption batch on");
    output("position startpos moves h2e2 h9g7");
    output("go depth 5");
    const std::int64_t oneThread = console->engine().lastSearch().nodes;
    output("setoption threads 3");
    output("setoption newgame");
    const std::string searched = output("go depth 5");
    const SearchResult& result = console->engine().lastSearch();
    Position position = console->engine().position();
    Move legal[kMaxMoves];
    const int count = position.generateLegalMoves(legal);
    EXPECT_NE(std::find(legal, legal + count, result.move), legal + count) << searched;
    EXPECT_EQ(result.depth, 5);
    EXPECT_GT(result.nodes, 0);
    EXPECT_GT(oneThread, 0);
    // The game's engine (the library's command loop) has no threads option.
    UcciEngine library;
    library.command("setoption threads 4");
    EXPECT_EQ(library.threads(), 1);
}

TEST(ConsoleArgumentsTest, KnownOptionsAreTakenAndOthersRefused) {
    const struct {
        std::vector<const char*> argv;
        bool valid;
        bool help;
        const char* book;
    } cases[] = {
        {{"chuhe"}, true, false, ""},
        {{"chuhe", "--book", "x.bk"}, true, false, "x.bk"},
        {{"chuhe", "--help"}, true, true, ""},
        {{"chuhe", "-h", "--book", "y"}, true, true, "y"},
        {{"chuhe", "--bogus"}, false, false, ""},
        {{"chuhe", "--book"}, false, false, ""},  // the value is missing
        {{"chuhe", "x.bk"}, false, false, ""},
        {{"chuhe", "--book", "a", "--frame"}, false, false, "a"},
    };
    for (const auto& c : cases) {
        const ConsoleArguments arguments =
            UcciConsole::parseArguments(static_cast<int>(c.argv.size()), c.argv.data());
        EXPECT_EQ(arguments.valid, c.valid) << c.argv.back();
        EXPECT_EQ(arguments.help, c.help) << c.argv.back();
        EXPECT_EQ(arguments.bookPath, c.book) << c.argv.back();
        EXPECT_EQ(arguments.problem.empty(), c.valid) << c.argv.back();
    }
}

// "quit" ends the console by the same rule whether or not a search is running.
TEST_F(ConsoleTest, QuitLinesAreReadAlikeIdleAndSearching) {
    const struct {
        const char* line;
        bool quits;
    } cases[] = {{"quit", true}, {"QUIT", true}, {"quit now", true}, {"stop", false}, {" quit", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(UcciConsole::isQuit(c.line), c.quits) << c.line;
        console = std::make_unique<UcciConsole>();
        EXPECT_EQ(console->handle(c.line), !c.quits) << "idle: " << c.line;
        console = std::make_unique<UcciConsole>();
        output("position startpos");
        std::thread sender([this, &c] {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            console->input().push(c.line);
            console->input().push("stop");
        });
        output("go depth 32");
        sender.join();
        EXPECT_EQ(keepGoing, !c.quits) << "searching: " << c.line;
    }
}

// A go without a limit, or with a depth below 1, is a search to the console's default depth: a GUI
// reads a go without a move as a position without one.
TEST_F(ConsoleTest, AGoWithoutALimitSearchesToTheDefaultDepth) {
    output("setoption batch on");
    for (const char* go : {"go", "GO", "go depth 0", "go depth -1", "go depth x", "go ponder depth 0"}) {
        output("position fen 3k5/9/9/9/9/9/9/9/9/4K1P2 w");
        const std::string searched = output(go);
        EXPECT_NE(searched.find("\nbestmove g0g1"), std::string::npos) << go << "\n" << searched;
        EXPECT_EQ(console->engine().lastSearch().depth, UcciConsole::kDefaultDepth) << go;
    }
    // A depth of its own is kept.
    output("go depth 3");
    EXPECT_EQ(console->engine().lastSearch().depth, 3);
}

// The first line chooses the protocol for the run: after "uci" the search writes UCI lines and the
// console the best move; "ucci" (or any other first line) keeps UCCI, where "uci" means nothing.
TEST_F(ConsoleTest, TheFirstLineChoosesTheProtocol) {
    const std::string announced = output("uci");
    EXPECT_EQ(console->protocol(), UcciConsole::Protocol::kUci);
    EXPECT_EQ(announced.rfind("id name Chuhe 1.0\nid author ", 0), 0u) << announced;
    EXPECT_EQ(announced.substr(announced.size() - 6), "uciok\n");
    output("setoption name Threads value 2");
    EXPECT_EQ(console->engine().threads(), std::min(2, UcciConsole::maxThreads()));
    output("setoption name Randomness value tiny");
    EXPECT_EQ(console->engine().limits().randomMask, 1);
    output("setoption name Randomness value none");
    output("position fen 4k4/R8/1R7/9/9/9/9/9/9/3K5 w");
    const std::string searched = output("go depth 2");
    EXPECT_EQ(searched.rfind("info depth 1 score mate 1 time ", 0), 0u) << searched;
    EXPECT_EQ(searched.substr(searched.size() - 14), "bestmove b7b9\n") << searched;
    // "ucci" is no command of a UCI run.
    EXPECT_EQ(output("ucci"), "");
    EXPECT_EQ(output("stop"), "");

    console = std::make_unique<UcciConsole>();
    output("");
    EXPECT_EQ(console->protocol(), UcciConsole::Protocol::kUndecided) << "an empty line chooses nothing";
    output(" UCI ");
    EXPECT_EQ(console->protocol(), UcciConsole::Protocol::kUci);

    console = std::make_unique<UcciConsole>();
    output("isready");
    EXPECT_EQ(console->protocol(), UcciConsole::Protocol::kUcci);
    EXPECT_EQ(output("uci"), "");
    output("position fen 4k4/R8/1R7/9/9/9/9/9/9/3K5 w");
    EXPECT_NE(output("go depth 2").find("info depth 1 score 9999 time "), std::string::npos);
}

TEST(UciScoreTest, MatesInMovesAndOtherScoresInCentipawns) {
    const struct {
        int score;
        const char* text;
    } cases[] = {{Search::kMate - 1, "mate 1"},
                 {Search::kMate - 3, "mate 2"},
                 {Search::kMate - 4, "mate 2"},
                 {-(Search::kMate - 2), "mate -1"},
                 {-(Search::kMate - 4), "mate -2"},
                 {35, "cp 35"},
                 {-120, "cp -120"},
                 {Search::kBanScore, "cp 9500"}};
    for (const auto& c : cases)
        EXPECT_EQ(Search::uciScore(c.score), c.text) << c.score;
}

}  // namespace
}  // namespace chuhe::ucci

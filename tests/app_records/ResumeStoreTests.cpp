#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "App/Records/FileWriteQueue.h"
#include "App/Records/ResumeStore.h"
#include "CChess/Core/Utils/FENUtils.h"
#include "Platform/Backends/Headless/PosixSystemServices.h"
#include "Platform/Log/Log.h"
#include "Platform/Log/LogCapture.h"
#include "TempFolder.h"

namespace {

using App::Records::ResumeStore;
using App::Records::SavedGame;
using CChess::Core::PlayerType;

SavedGame AGame() {
    SavedGame game;
    game.Record.Red = "Player";
    game.Record.Black = "Chuhe level 3";
    game.Record.Moves = {"h2e2", "h9g7", "h0g2"};
    game.PlayerBlackType = PlayerType::Computer;
    game.PlayerBlackStrength = 3;
    game.GameTimeSeconds = 600;
    game.RedSeconds = 587;
    game.BlackSeconds = 431;
    game.GameCount = 3;
    return game;
}

class ResumeStoreTest : public ::testing::Test {
  protected:
    TempFolder temp;
    std::shared_ptr<const Platform::SystemServices> system =
        std::make_shared<Platform::PosixSystemServices>();
    ResumeStore store{ResumeStore::InDataFolder(temp.Path() / "CChess"), system};

    void SetUp() override { std::filesystem::create_directories(store.File().parent_path()); }
    void WriteRaw(const std::string& text) {
        std::ofstream out(store.File(), std::ios::binary | std::ios::trunc);
        out << text;
        ASSERT_TRUE(out.good());
    }
};

TEST_F(ResumeStoreTest, KeepsTheGameTheSeatsAndTheClocksUntilCleared) {
    EXPECT_FALSE(store.Load().has_value());
    SavedGame game = AGame();
    ASSERT_TRUE(store.Save(game));
    EXPECT_EQ(store.Load(), game);
    game.Record.Moves.push_back("i9h9");
    game.BlackSeconds = 430;
    game.PlayerRedType = PlayerType::Computer;
    game.PlayerRedStrength = 5;
    ASSERT_TRUE(store.Save(game));
    EXPECT_EQ(store.Load(), game);
    store.Clear();
    EXPECT_FALSE(store.HasGame());
    EXPECT_FALSE(store.Load().has_value());
}

TEST_F(ResumeStoreTest, AFileThatIsNotAWholeSavedGameIsNotOffered) {
    const std::string whole = ResumeStore::Serialize(AGame());
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = whole;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"torn in half", whole.substr(0, whole.size() / 2)},
        {"empty", ""},
        {"a move the rules refuse", replaced("H0-G2", "H0-H9")},
        {"a seat that does not exist", replaced("computer 3", "computer 9")},
        {"a clock that cannot be", replaced("\"431\"", "\"-5\"")},
        {"a clock that is no number", replaced("\"587\"", "\"58x\"")},
        {"a clock beyond the limit", replaced("\"587\"", "\"601\"")},
        {"no clock beside a limit", replaced("\"587\"", "\"-1\"")},
        {"a clock without a limit", replaced("[TimeLimit \"600\"]", "[TimeLimit \"-1\"]")},
        {"a missing tag", replaced("[GameCount \"3\"]", "")},
        {"no game at all", "binary \x01\x02 bytes"},
    };
    for (const auto& [what, text] : cases) {
        WriteRaw(text);
        EXPECT_FALSE(store.Load().has_value()) << what;
    }
    WriteRaw(whole);
    EXPECT_EQ(store.Load(), AGame()) << "the unchanged text reads back";
}

// A kept game with nothing left to play (the side to move has no move, or it has a result) would be
// continued with a clock running and an engine asked for a move that does not exist: it is not
// offered, and the log says why.
TEST_F(ResumeStoreTest, AGameThatIsAlreadyOverIsNotOffered) {
    using CChess::Core::FENUtils;
    using CChess::Core::PieceColor;
    // Black's General alone on e9, Red's rooks on a8 and b0: b0b9 mates (Red's General on d0 holds
    // the d-file); a quiet move leaves Black a move.
    const std::string mateInOne = FENUtils::GameFEN("4k4/R8/9/9/9/9/9/9/9/1R1K5", PieceColor::Red, 0, 1);
    // Red's General steps to f1 beside a rook on d1: Black, not in check, has no move at all.
    const std::string stalemateInOne = FENUtils::GameFEN("4k4/R8/9/9/9/9/9/9/3R5/5K3", PieceColor::Red, 0, 1);
    struct Case {
        std::string what;
        std::string startFen;
        std::vector<std::string> moves;
        std::string result;
        std::string reason;  // empty: the game goes on and is offered
    };
    const std::vector<Case> cases = {
        {"checkmate", mateInOne, {"b0b9"}, "*", "the game is over: Black has no legal move"},
        {"stalemate", stalemateInOne, {"f0f1"}, "*", "the game is over: Black has no legal move"},
        {"a result", "", {"h2e2", "h9g7"}, "1-0", "the game is over: its result is 1-0"},
        {"a draw", "", {"h2e2"}, "1/2-1/2", "the game is over: its result is 1/2-1/2"},
        {"a move before the mate", mateInOne, {"b0b1"}, "*", ""},
        {"a move before the stalemate", stalemateInOne, {"a8a7"}, "*", ""},
    };
    for (const Case& c : cases) {
        SavedGame game = AGame();
        game.Record.StartFen = c.startFen;
        game.Record.Moves = c.moves;
        game.Record.Result = c.result;
        WriteRaw(ResumeStore::Serialize(game));
        Platform::LogCapture log;
        Platform::Log::SetStandardErrorEnabled(false);
        const auto kept = store.Load();
        Platform::Log::SetStandardErrorEnabled(true);
        EXPECT_EQ(kept.has_value(), c.reason.empty()) << c.what;
        if (!c.reason.empty()) {
            EXPECT_TRUE(
                log.ContainsPart(Platform::LogLevel::Warning, "the kept game is not offered: " + c.reason))
                << c.what;
        }
    }
}

// The reader's reason already names its line; the warning names it once.
TEST_F(ResumeStoreTest, TheReasonForARefusedGameNamesItsLineOnce) {
    std::string text = ResumeStore::Serialize(AGame());
    text.replace(text.find("H0-G2"), 5, "H0-H9");
    std::string error;
    EXPECT_FALSE(ResumeStore::Parse(text, error).has_value());
    EXPECT_EQ(error.rfind("line 17: move 3: ", 0), 0U) << error;
    EXPECT_EQ(error.find("line", 1), std::string::npos) << error;
}

// A process killed at any moment while it keeps its game leaves a game that reads back whole: the
// previous one or the new one.
TEST_F(ResumeStoreTest, KilledAtRandomMomentsWhileSavingTheKeptGameIsAlwaysWhole) {
    ASSERT_TRUE(store.Save(AGame()));
    const std::vector<std::string> line{"h2e2", "h9g7", "h0g2", "i9h9", "i0h0", "b9c7", "b2b6", "h7h3"};
    for (int round = 0; round < 10; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SavedGame game = AGame();
            for (int generation = 0;; ++generation) {
                game.Record.Moves.assign(line.begin(),
                                         line.begin() + 1 + generation % static_cast<int>(line.size()));
                game.RedSeconds = generation % 600;
                game.Record.OtherTags = {{"Padding", std::string(20000, 'x')}};
                store.Save(game);
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(3 + round * 3));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        const auto kept = store.Load();
        ASSERT_TRUE(kept.has_value()) << "round " << round;
        // The child's game g has 1 + g % 8 moves and g % 600 seconds on Red's clock (600 is a multiple of 8).
        const bool original = *kept == AGame();
        const bool childs = kept->Record.Moves.size() == static_cast<std::size_t>(kept->RedSeconds % 8 + 1) &&
                            kept->Record.OtherTags.size() == 1 &&
                            kept->Record.OtherTags[0].second == std::string(20000, 'x');
        EXPECT_TRUE(original || childs)
            << "round " << round << ": " << ResumeStore::Serialize(*kept).substr(0, 400);
    }
}

// The writer behind the kept game: while it writes one state, newer ones of the same file replace each
// other and only the newest is written; other files keep their turn; Flush and the end wait for all.
TEST(FileWriteQueue, WritesTheNewestStateOfEachFileAndTheEndWaitsForTheLastWrite) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::mutex mutex;
    std::vector<std::string> written;
    auto record = [&](const std::string& what) {
        const std::lock_guard lock(mutex);
        written.push_back(what);
    };
    {
        App::Records::FileWriteQueue queue;
        std::atomic<bool> started{false};
        queue.Post("kept", [&] {
            started = true;
            released.wait();
            record("kept 1");
        });
        while (!started)
            std::this_thread::yield();
        queue.Post("kept", [&] { record("kept 2"); });
        queue.Post("record", [&] { record("record 1"); });
        queue.Post("kept", [&] { record("kept 3"); });
        release.set_value();
        queue.Flush();
        EXPECT_EQ(written, (std::vector<std::string>{"kept 1", "kept 3", "record 1"}));
        queue.Post("kept", [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            record("kept 4");
        });
    }
    EXPECT_EQ(written.back(), "kept 4") << "destroying the queue waited for the write";
}

TEST_F(ResumeStoreTest, WithAWriterTheNewestStateIsWhatAReadFinds) {
    ResumeStore queued(store.File(), system, std::make_shared<App::Records::FileWriteQueue>());
    SavedGame game = AGame();
    ASSERT_TRUE(queued.Save(game));
    game.Record.Moves.push_back("i9h9");
    ASSERT_TRUE(queued.Save(game));
    auto kept = queued.Load();
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->Record.Moves, game.Record.Moves);
    queued.Save(AGame());
    queued.Clear();
    EXPECT_FALSE(queued.HasGame()) << "a clear after a save wins";
    queued.Save(game);
    queued.Flush();
    EXPECT_TRUE(store.HasGame()) << "on disk for any reader once flushed";
}

}  // namespace

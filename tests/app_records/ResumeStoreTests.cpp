#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "App/Records/ResumeStore.h"
#include "Platform/Backends/Headless/PosixSystemServices.h"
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

}  // namespace

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "App/Data/GameState.h"
#include "App/Records/GameRecordFolder.h"
#include "App/Records/GameRecordMaker.h"
#include "App/Records/SavedRecordIndex.h"
#include "Platform/Backends/Headless/PosixSystemServices.h"
#include "TempFolder.h"

namespace {

using App::Records::GameRecordFolder;
using App::Records::GameRecordMaker;
using App::Records::SavedRecordIndex;
using CChess::Core::GameRecord;
using CChess::Core::NotationStyle;

const Platform::DateTime WHEN = Platform::DateTime::FromParts(2026, 12, 23, 17, 31, 5);

GameRecord Named(const std::string& red, const std::string& black) {
    GameRecord record;
    record.Red = red;
    record.Black = black;
    record.Moves = {"h2e2", "h9g7"};
    return record;
}

TEST(GameRecordFolderNames, ComeFromDateAndPlayersAndNeverLeaveTheFolder) {
    const std::vector<std::pair<std::pair<std::string, std::string>, std::string>> cases = {
        {{"Player", "Chuhe level 3"}, "20261223-1731_Player_vs_Chuhe-level-3.pgn"},
        {{"../../etc/passwd", "a/b\\c"}, "20261223-1731_etc-passwd_vs_a-b-c.pgn"},
        {{"", "..."}, "20261223-1731_player_vs_player.pgn"},
        {{"红方", "Black\n\t\x01"}, "20261223-1731_player_vs_Black.pgn"},
        {{std::string(300, 'x'), "/"}, "20261223-1731_" + std::string(24, 'x') + "_vs_player.pgn"},
    };
    for (const auto& [players, expected] : cases) {
        const std::string name = GameRecordFolder::FileNameFor(Named(players.first, players.second), WHEN);
        EXPECT_EQ(name, expected) << players.first << " / " << players.second;
        EXPECT_TRUE(GameRecordFolder::IsPlainRecordName(name)) << name;
    }
}

TEST(GameRecordFolderNames, OnlyPlainRecordNamesAreOpened) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"20261223-1731_Player_vs_Chuhe-level-3.pgn", true},
        {"game.pgn", true},
        {"../game.pgn", false},
        {"sub/game.pgn", false},
        {"/etc/game.pgn", false},
        {".pgn", false},
        {".hidden.pgn", false},
        {"game.txt", false},
        {"game.pgn\n", false},
        {std::string("ga\0me.pgn", 9), false},
        {"棋局.pgn", false},
        {std::string(200, 'a') + ".pgn", false},
        {"", false},
    };
    for (const auto& [name, plain] : cases) {
        EXPECT_EQ(GameRecordFolder::IsPlainRecordName(name), plain) << name;
    }
}

class GameRecordFolderTest : public ::testing::Test {
  protected:
    TempFolder temp;
    std::shared_ptr<const Platform::SystemServices> system =
        std::make_shared<Platform::PosixSystemServices>();
    GameRecordFolder folder{GameRecordFolder::InDataFolder(temp.Path() / "CChess"), system};

    std::string Save(const GameRecord& record, NotationStyle style = NotationStyle::Coordinate) {
        std::string error;
        const auto name = folder.Save(record, WHEN, style, error);
        EXPECT_TRUE(name.has_value()) << error;
        return name.value_or("");
    }
};

TEST_F(GameRecordFolderTest, SavedRecordsAreListedAndReadBackInEveryNotation) {
    GameRecord record = Named("Player", "Chuhe level 3");
    record.Result = "0-1";
    const std::vector<NotationStyle> styles{NotationStyle::Coordinate, NotationStyle::Wxf,
                                            NotationStyle::Chinese};
    std::vector<std::string> names;
    names.reserve(styles.size());
    for (const NotationStyle style : styles) {
        names.push_back(Save(record, style));
    }
    // The same date and players: later saves get a number rather than replacing the first.
    EXPECT_EQ(names, (std::vector<std::string>{"20261223-1731_Player_vs_Chuhe-level-3.pgn",
                                               "20261223-1731_Player_vs_Chuhe-level-3_2.pgn",
                                               "20261223-1731_Player_vs_Chuhe-level-3_3.pgn"}));
    EXPECT_EQ(folder.List(), (std::vector<std::string>{names[2], names[1], names[0]}))
        << "the latest copy of a name comes first";
    for (const std::string& name : names) {
        const auto read = folder.Open(name);
        ASSERT_TRUE(read.Ok()) << name << ": " << read.Error;
        EXPECT_EQ(read.Record->Moves, record.Moves) << name;
        EXPECT_EQ(read.Record->Result, "0-1");
    }
}

TEST_F(GameRecordFolderTest, ListSkipsWhatIsNotARecordAndOpenRefusesPathsOutOfTheFolder) {
    Save(Named("Player", "Player"));
    std::filesystem::create_directories(folder.Folder() / "dir.pgn");
    std::ofstream(folder.Folder() / "notes.txt") << "x";
    std::ofstream(temp.Path() / "CChess" / "outside.pgn") << GameRecord().Write();
    // A link inside the folder to a record outside it is neither listed nor opened.
    std::filesystem::create_symlink(temp.Path() / "CChess" / "outside.pgn", folder.Folder() / "link.pgn");
    EXPECT_EQ(folder.List(), (std::vector<std::string>{"20261223-1731_Player_vs_Player.pgn"}));
    EXPECT_FALSE(folder.Open("link.pgn").Ok());
    const auto outside = folder.Open("../outside.pgn");
    EXPECT_FALSE(outside.Ok());
    EXPECT_NE(outside.Error.find("plain .pgn file name"), std::string::npos) << outside.Error;
    EXPECT_FALSE(folder.Open("dir.pgn").Ok());
    EXPECT_FALSE(folder.Open("missing.pgn").Ok());
}

TEST_F(GameRecordFolderTest, ListIsNewestFirstWithNamesWithoutADateLast) {
    std::filesystem::create_directories(folder.Folder());
    // In the order a player expects them; the listing must not depend on the order they were made.
    const std::vector<std::string> expected{
        "20261224-0900_Player_vs_Player.pgn",
        "20261223-1731_Player_vs_Chuhe-level-3_10.pgn",
        "20261223-1731_Player_vs_Chuhe-level-3_2.pgn",
        "20261223-1731_Player_vs_Chuhe-level-3.pgn",
        "20251231-2359_Player_vs_Player.pgn",
        "my-game.pgn",
        "2026-game.pgn",
    };
    for (auto it = expected.rbegin(); it != expected.rend(); ++it) {
        std::ofstream(folder.Folder() / *it) << "x";
    }
    EXPECT_EQ(folder.List(), expected);
    EXPECT_EQ(GameRecordFolder::StampOf(expected[0]), "20261224-0900");
    EXPECT_EQ(GameRecordFolder::StampOf("2026-game.pgn"), "");
    EXPECT_EQ(GameRecordFolder::StampOf("20261224x0900_a.pgn"), "");
}

TEST_F(GameRecordFolderTest, ReadingAFileRefusesWhatIsNoRecordWithAReason) {
    const std::filesystem::path big = temp.Path() / "big.pgn";
    std::ofstream(big) << std::string(GameRecordFolder::MAX_RECORD_BYTES + 1, ' ');
    const std::filesystem::path bad = temp.Path() / "bad.pgn";
    std::ofstream(bad) << "[Game \"Chinese Chess\"]\n\n1. H2-E2 H9-G7\n2. Z9-Z9 *\n";
    const std::filesystem::path empty = temp.Path() / "empty.pgn";
    std::ofstream(empty).flush();
    const std::filesystem::path blank = temp.Path() / "blank.pgn";
    std::ofstream(blank) << " \n\n{a comment}\n";
    struct Case {
        std::filesystem::path file;
        std::string reason;
        int line;
    };
    const std::vector<Case> cases = {
        {big, "larger than a game record", 0},
        {temp.Path(), "not a record file", 0},
        {temp.Path() / "none.pgn", "not a record file", 0},
        {bad, "", 4},
        // The reader takes a text without a tag or a move for an empty game: no one saved it.
        {empty, "is empty", 0},
        {blank, "holds no game", 0},
    };
    for (const auto& c : cases) {
        const auto read = GameRecordFolder::ReadFile(c.file);
        EXPECT_FALSE(read.Ok()) << c.file;
        EXPECT_FALSE(read.Error.empty()) << c.file;
        EXPECT_NE(read.Error.find(c.reason), std::string::npos) << read.Error;
        EXPECT_EQ(read.Line, c.line) << c.file << ": " << read.Error;
    }
}

// The date a row shows is a real one: the name's, else (a name without a date, or with one that is
// no date) the time the file was written, in local time.
TEST_F(GameRecordFolderTest, TheIndexShowsTheNamesDateOrElseTheFilesTime) {
    std::filesystem::create_directories(folder.Folder());
    const std::string record = Named("Player", "Chuhe level 3").Write();
    // 2026-05-06 07:08 UTC.
    const std::chrono::sys_seconds utc = std::chrono::sys_days{std::chrono::year{2026} / 5 / 6} +
                                         std::chrono::hours(7) + std::chrono::minutes(8);
    const auto written = std::chrono::file_clock::from_sys(utc);
    struct Case {
        std::string name;
        std::string when;
    };
    const std::vector<Case> cases = {
        {"20240229-2359_Player_vs_Player.pgn", "2024-02-29 23:59"},
        {"99999999-9999_Player_vs_Player.pgn", "2026-05-06 07:08"},
        {"20260230-1200_Player_vs_Player.pgn", "2026-05-06 07:08"},
        {"20261224-2460_Player_vs_Player.pgn", "2026-05-06 07:08"},
        {"00000101-0000_Player_vs_Player.pgn", "2026-05-06 07:08"},
        {"my-game.pgn", "2026-05-06 07:08"},
    };
    for (const Case& c : cases) {
        std::ofstream(folder.Folder() / c.name) << record;
        std::filesystem::last_write_time(folder.Folder() / c.name, written);
    }
    for (const std::int64_t offset : {0, 8 * 60}) {
        const auto entries = SavedRecordIndex::Read(folder, SavedRecordIndex::MAX_LISTED, offset);
        ASSERT_EQ(entries.size(), cases.size());
        for (const Case& c : cases) {
            const auto entry = std::find_if(entries.begin(), entries.end(),
                                            [&c](const auto& listed) { return listed.fileName == c.name; });
            ASSERT_NE(entry, entries.end()) << c.name;
            EXPECT_TRUE(entry->Readable()) << c.name << ": " << entry->error;
            const bool fromTheFile = c.when == "2026-05-06 07:08";
            EXPECT_EQ(entry->when, fromTheFile && offset != 0 ? "2026-05-06 15:08" : c.when)
                << c.name << " at UTC+" << offset << " min";
        }
    }
    // A name whose date is no date is listed among the names without one, after every dated name.
    EXPECT_EQ(folder.List().front(), cases[0].name);
}

// A row shows a few characters of a tag, however long the tag is; the entry keeps no more.
TEST_F(GameRecordFolderTest, TheIndexKeepsATrimmedNameAndListsAnEmptyFileAsUnreadable) {
    const std::string huge(std::size_t{900} * 1024, 'A');
    Save(Named(huge, "Chuhe level 3"));
    std::ofstream(folder.Folder() / "20261224-0800_empty.pgn").flush();
    const auto entries = SavedRecordIndex::Read(folder);
    ASSERT_EQ(entries.size(), 2U);
    EXPECT_EQ(entries[0].fileName, "20261224-0800_empty.pgn");
    EXPECT_FALSE(entries[0].Readable()) << "not a game of 0 moves between ? and ?";
    EXPECT_NE(entries[0].error.find("is empty"), std::string::npos) << entries[0].error;
    ASSERT_TRUE(entries[1].Readable()) << entries[1].error;
    EXPECT_EQ(entries[1].red, std::string(SavedRecordIndex::MAX_SHOWN_CHARACTERS, 'A') + "…");
    EXPECT_EQ(entries[1].black, "Chuhe level 3");

    struct Case {
        std::string text;
        std::size_t characters;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"Player", 32, "Player"},
        {std::string(32, 'a'), 32, std::string(32, 'a')},
        {std::string(33, 'a'), 32, std::string(32, 'a') + "…"},
        {"红方棋手", 2, "红方…"},
        {"红方", 2, "红方"},
        {"\xff\xfe\xfd", 2, "\xff\xfe…"},
        {"a\xe7\xba", 2, "a\xe7…"},
        {"", 32, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SavedRecordIndex::Shown(c.text, c.characters), c.shown) << c.text;
    }
}

TEST(GameRecordMaker, NamesTheSeatsAndWritesAStartOnlyWhenItIsNotTheStandardOne) {
    App::Data::GameState state;
    state.playerRedType = CChess::Core::PlayerType::Human;
    state.playerBlackType = CChess::Core::PlayerType::Computer;
    state.playerBlackStrength = 4;
    const std::string standard = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR";
    const GameRecord red = GameRecordMaker::Make(state, standard + " w - - 0 1", {"h2e2"}, "*", WHEN);
    EXPECT_EQ(red.Red, "Player");
    EXPECT_EQ(red.Black, "Chuhe level 4");
    EXPECT_EQ(red.Date, "2026.12.23");
    EXPECT_EQ(red.StartFen, "");
    const GameRecord black = GameRecordMaker::Make(state, standard + " b - - 0 1", {"h7e7"}, "1-0", WHEN);
    EXPECT_EQ(black.StartFen, standard + " b");
    EXPECT_EQ(black.Result, "1-0");
    const auto read = GameRecord::Read(black.Write());
    ASSERT_TRUE(read.Ok()) << read.Error;
    EXPECT_EQ(*read.Record, black);
}

}  // namespace

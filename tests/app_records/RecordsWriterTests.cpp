#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "App/Data/LocalizedTerms.h"
#include "App/Records/GameRecordFolder.h"
#include "App/Records/GameScreenAids.h"
#include "App/Records/ResumeStore.h"
#include "AppSceneFixture.h"
#include "Platform/Application/SystemServices.h"
#include "TempFolder.h"

namespace {

using App::Records::GameRecordFolder;
using App::Records::GameScreenAids;
using Platform::LogLevel;

// The device's disk as the app sees it, with the records folder watched: which thread writes a
// record, a write held until the test lets it go (on the writer's thread only: a write the frame loop
// made is noted and not held, so that a fault shows as a failure, not a hang), and a disk that is full.
class WatchedDisk : public Platform::SystemServices {
  public:
    static constexpr const char* FULL = "No space left on device";

    explicit WatchedDisk(std::shared_ptr<const Platform::SystemServices> disk) : disk(std::move(disk)) {}

    std::filesystem::path UserDataFolder(std::string_view appName) const override {
        return disk->UserDataFolder(appName);
    }
    std::string DeviceLocale() const override { return disk->DeviceLocale(); }
    bool OwnDataFolder(const std::filesystem::path& folder, std::string& error) const override {
        return disk->OwnDataFolder(folder, error);
    }
    std::string DeviceUniqueIdentifier(const std::filesystem::path& dataFolder) const override {
        return disk->DeviceUniqueIdentifier(dataFolder);
    }
    bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                             std::string& error) const override {
        if (file.parent_path().filename() != GameRecordFolder::FOLDER_NAME) {
            return disk->WriteFileAtomically(file, bytes, error);
        }
        {
            std::unique_lock lock(mutex);
            if (std::this_thread::get_id() == frameLoop) {
                onFrameLoop.push_back(file.filename().string());
            } else {
                released.wait(lock, [this] { return !held; });
            }
            if (full) {
                error = FULL;
                return false;
            }
        }
        return disk->WriteFileAtomically(file, bytes, error);
    }

    void Hold() {
        const std::lock_guard lock(mutex);
        held = true;
    }
    void Release() {
        {
            const std::lock_guard lock(mutex);
            held = false;
        }
        released.notify_all();
    }
    void SetFull(bool isFull) {
        const std::lock_guard lock(mutex);
        full = isFull;
    }
    std::vector<std::string> WrittenOnTheFrameLoop() const {
        const std::lock_guard lock(mutex);
        return onFrameLoop;
    }

  private:
    std::shared_ptr<const Platform::SystemServices> disk;
    const std::thread::id frameLoop = std::this_thread::get_id();
    mutable std::mutex mutex;
    mutable std::condition_variable released;
    mutable std::vector<std::string> onFrameLoop;
    bool held = false;
    bool full = false;
};

class RecordsWriterTest : public AppSceneTesting::AppSceneTest {
  protected:
    TempFolder temp;
    GameScreenAids* aids = nullptr;
    std::shared_ptr<WatchedDisk> disk;

    void TearDown() override {
        // A write still held would keep the quit waiting.
        if (disk) disk->Release();
        AppSceneTest::TearDown();
    }

    void LaunchWithAids(const std::string& language = "en") {
        RunOptions options;
        options.dataFolder = temp.Path() / "CChess";
        options.language = language;
        options.beforeBuild = [this] {
            disk = std::make_shared<WatchedDisk>(host->Runtime().SharedSystem());
            host->Runtime().SetSystem(disk);
        };
        Launch(options);
        aids = &GameScreenAids::AddTo(host->Runtime(), app);
        host->Step();
    }

    // A game against the computer with a move of each side, ready for Save.
    void PlayAMoveOfEachSide() {
        ReachMenu();
        StartGame();
        ASSERT_TRUE(StepUntil([this] { return app.game.gameState->allowMove; }));
        PlayMove("h2e2");
        ASSERT_TRUE(StepUntil([this] {
            return app.game.gameManager->GameMoves().size() == 2 && app.game.gameState->allowMove;
        }));
    }

    std::filesystem::path RecordsOnDisk() const {
        return temp.Path() / "CChess" / GameRecordFolder::FOLDER_NAME;
    }

    // The record files as they are on the disk now, read without asking the app (which would wait
    // for its writer).
    std::vector<std::filesystem::path> RecordFilesOnDisk() const {
        std::vector<std::filesystem::path> files;
        std::error_code error;
        for (std::filesystem::directory_iterator it(RecordsOnDisk(), error), end; !error && it != end;
             it.increment(error)) {
            if (GameRecordFolder::IsPlainRecordName(it->path().filename().string())) {
                files.push_back(it->path());
            }
        }
        return files;
    }
};

// Save's tap returns at once while the disk holds the write, which is made on the writer's thread;
// the list of saved games read right after the disk lets it go shows the new record.
TEST_F(RecordsWriterTest, ASaveIsWrittenOffTheFrameLoopAndTheListRightAfterItShowsTheRecord) {
    LaunchWithAids();
    ASSERT_NO_FATAL_FAILURE(PlayAMoveOfEachSide());
    disk->Hold();
    Tap(*aids->btnSave);
    EXPECT_EQ(aids->Notice->text(), "Saved: You vs Chuhe level 2  ·  1 move");
    host->StepFrames(5);
    EXPECT_TRUE(aids->IsGameSaved());
    EXPECT_TRUE(RecordFilesOnDisk().empty()) << "the disk still holds the write";
    EXPECT_TRUE(disk->WrittenOnTheFrameLoop().empty()) << "the frame loop never writes a record";

    disk->Release();
    aids->OpenRecordList();
    ASSERT_EQ(aids->RecordList->Entries().size(), 1U) << "the list waited for the write";
    const auto& entry = aids->RecordList->Entries()[0];
    EXPECT_TRUE(entry.Readable()) << entry.error;
    EXPECT_EQ(entry.moveCount, 2U);
    EXPECT_TRUE(disk->WrittenOnTheFrameLoop().empty());
}

// A delete asked while the record's write is still to come deletes it once it is there: it does not
// come back, and no error is shown.
TEST_F(RecordsWriterTest, ARecordDeletedRightAfterItWasSavedIsGone) {
    LaunchWithAids();
    ASSERT_NO_FATAL_FAILURE(PlayAMoveOfEachSide());
    disk->Hold();
    const auto name = aids->SaveGame();
    ASSERT_TRUE(name.has_value());
    EXPECT_TRUE(aids->Records->Holds(*name)) << "taken by the write to come";
    disk->Release();
    EXPECT_TRUE(aids->DeleteListedRecord(*name));
    EXPECT_TRUE(aids->Records->List().empty());
    EXPECT_TRUE(RecordFilesOnDisk().empty());
    EXPECT_FALSE(logs.ContainsPart(LogLevel::Error, "could not be deleted"));
    EXPECT_TRUE(disk->WrittenOnTheFrameLoop().empty());
}

// A pause of the app (a phone may end it in the background) and a quit, each right after Save, leave
// the record whole on the disk, beside the kept game.
TEST_F(RecordsWriterTest, APauseOrAQuitRightAfterASaveLeavesTheRecordWholeOnTheDisk) {
    struct Case {
        const char* what;
        std::function<void()> leave;
    };
    const std::vector<Case> cases = {
        {"pause", [this] { host->Runtime().SetApplicationPaused(true); }},
        {"quit", [this] { host.reset(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh start: no kept game offered from the case before.
        host.reset();
        std::filesystem::remove_all(temp.Path() / "CChess");
        LaunchWithAids();
        ASSERT_NO_FATAL_FAILURE(PlayAMoveOfEachSide());
        const std::vector<std::string> moves = app.game.gameManager->GameMoves();
        Tap(*aids->btnSave);
        c.leave();
        const auto files = RecordFilesOnDisk();
        ASSERT_EQ(files.size(), 1U);
        const auto read = GameRecordFolder::ReadFile(files[0]);
        ASSERT_TRUE(read.Ok()) << read.Error;
        EXPECT_EQ(read.Record->Moves, moves);
        std::string error;
        std::ifstream kept(App::Records::ResumeStore::InDataFolder(temp.Path() / "CChess"), std::ios::binary);
        const std::string keptText((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
        const auto keptGame = App::Records::ResumeStore::Parse(keptText, error);
        ASSERT_TRUE(keptGame.has_value()) << error;
        EXPECT_EQ(keptGame->Record.Moves, moves);
    }
}

// A write the disk refuses is reported as a save the frame loop could not make was: the error line
// with the reason, and "could not be saved" on the screen; Save again tries again.
TEST_F(RecordsWriterTest, AFailedWriteIsReportedAndSaveTriesAgain) {
    LaunchWithAids();
    ASSERT_NO_FATAL_FAILURE(PlayAMoveOfEachSide());
    disk->SetFull(true);
    Tap(*aids->btnSave);
    aids->Records->Flush();
    host->Step();
    EXPECT_EQ(aids->Notice->text(), "The game could not be saved");
    EXPECT_TRUE(logs.ContainsPart(
        LogLevel::Error, std::string("GameScreenAids: the game could not be saved: ") + WatchedDisk::FULL));
    EXPECT_FALSE(aids->IsGameSaved());
    EXPECT_TRUE(RecordFilesOnDisk().empty());

    disk->SetFull(false);
    Tap(*aids->btnSave);
    EXPECT_EQ(aids->Notice->text(), "Saved: You vs Chuhe level 2  ·  1 move") << "not \"Already saved\"";
    aids->Records->Flush();
    EXPECT_EQ(RecordFilesOnDisk().size(), 1U);
    EXPECT_TRUE(logs.ContainsPart(LogLevel::Info, "GameScreenAids: saved " + RecordsOnDisk().string()));
}

// A hint whose search gives no move (a search of no depth gives none) says so in the app's language,
// and the player moves on.
TEST_F(RecordsWriterTest, AHintWithNothingToSuggestSaysSoInEveryLanguage) {
    struct Case {
        const char* language;
        const char* shown;
    };
    const std::vector<Case> cases = {
        {"en", "No move to suggest"},
        {"zh-Hans", "没有可提示的着法"},
        {"zh-Hant", "沒有可提示的著法"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        LaunchWithAids(c.language);
        ReachMenu();
        StartGame();
        ASSERT_TRUE(StepUntil([this] { return app.game.gameState->allowMove; }));
        aids->Hint->Search = {App::Data::GameSettings::EngineRequest::Kind::Depth, 0};
        Tap(*aids->btnHint);
        ASSERT_TRUE(StepUntil([this] { return !aids->Hint->IsSearching(); }));
        EXPECT_EQ(aids->Notice->text(), c.shown);
        EXPECT_TRUE(aids->Hint->ShownHint().empty());
        EXPECT_TRUE(app.game.gameState->allowMove) << "the player's touches are taken again";
        host->Step();
        EXPECT_TRUE(aids->btnHint->interactable) << "a hint can be asked for again";
    }
}

}  // namespace

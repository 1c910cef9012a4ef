#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <future>
#include <optional>
#include <sstream>
#include <thread>

#include "Platform/Backends/Headless/HeadlessHost.h"
#include "Platform/Backends/Headless/PosixSystemServices.h"
#include "Platform/Log/Log.h"
#include "Platform/Log/LogCapture.h"
#include "Platform/Storage/PlayerPrefs.h"
#include "Platform/Storage/PreferenceStore.h"
#include "TempFolder.h"

namespace {

using Platform::PreferenceData;
using Platform::PreferenceStore;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class PreferenceStoreTest : public ::testing::Test {
  protected:
    TempFolder folder;
    std::filesystem::path file = folder.Path() / "prefs.json";
    std::shared_ptr<const Platform::SystemServices> system =
        std::make_shared<Platform::PosixSystemServices>();
};

TEST_F(PreferenceStoreTest, RoundTripThroughTheFile) {
    {
        PreferenceStore store(file, system);
        store.SetInt("PlayerRedType", 0);
        store.SetInt("TimeLimit", -2147483647 - 1);
        store.SetString("recent_ins_ad_time", "20240131_18:05:09");
        store.SetString("name", "红方 \"quoted\"\n");
        store.SetInt("gone", 5);
        store.DeleteKey("gone");
        EXPECT_TRUE(store.Save());
    }
    PreferenceStore reopened(file, system);
    EXPECT_EQ(reopened.GetInt("PlayerRedType", 7), 0);
    EXPECT_EQ(reopened.GetInt("TimeLimit"), -2147483647 - 1);
    EXPECT_EQ(reopened.GetString("recent_ins_ad_time"), "20240131_18:05:09");
    EXPECT_EQ(reopened.GetString("name"), "红方 \"quoted\"\n");
    EXPECT_FALSE(reopened.HasKey("gone"));
    EXPECT_EQ(reopened.GetInt("missing", 2), 2);
}

TEST_F(PreferenceStoreTest, AKeyHoldsOneKindOfValue) {
    PreferenceStore store;
    store.SetInt("k", 3);
    store.SetString("k", "text");
    EXPECT_EQ(store.GetInt("k", -1), -1);
    EXPECT_EQ(store.GetString("k"), "text");
    store.SetInt("k", 4);
    EXPECT_EQ(store.GetString("k", "none"), "none");
    EXPECT_TRUE(store.HasKey("k"));
}

TEST_F(PreferenceStoreTest, NothingIsWrittenBeforeSave) {
    PreferenceStore store(file, system);
    store.SetInt("Sound", 0);
    EXPECT_FALSE(std::filesystem::exists(file));
    store.Save();
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(PreferenceStoreTest, DamagedFilesAreKeptAsideAndTheStoreStartsEmpty) {
    const std::string cases[] = {
        "",
        "{\"version\": 1, \"ints\": {\"a\": 1}, \"strings\": {\"b\": \"x\"",  // cut short
        "{\"version\": 1, \"ints\": {\"a\": 99999999999}, \"strings\": {}}",  // out of range
        "{\"version\": 1, \"ints\": {\"a\": \"1\"}, \"strings\": {}}",        // wrong kind
        "{\"version\": 2, \"ints\": {}, \"strings\": {}}",                    // unknown format
        "[1, 2, 3]",
        std::string("\x00\xff\xfe garbage", 12),
    };
    for (const std::string& text : cases) {
        WriteFile(file, text);
        std::filesystem::remove(folder.Path() / "prefs.json.damaged");
        Platform::LogCapture log;
        Platform::Log::SetStandardErrorEnabled(false);
        PreferenceStore store(file, system);
        Platform::Log::SetStandardErrorEnabled(true);
        EXPECT_TRUE(store.Data().ints.empty() && store.Data().strings.empty());
        EXPECT_TRUE(log.ContainsPart(Platform::LogLevel::Error, "damaged")) << text;
        EXPECT_EQ(ReadFile(folder.Path() / "prefs.json.damaged"), text);
        EXPECT_FALSE(std::filesystem::exists(file));
        store.SetInt("fresh", 1);
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(PreferenceStore(file, system).GetInt("fresh"), 1);
    }
}

// Each damaged file may still hold values worth recovering: a later damage does not replace the
// earlier copies; the newest few are kept, the oldest dropped.
TEST_F(PreferenceStoreTest, SuccessiveDamagedFilesAreKeptAsNumberedCopies) {
    const auto aside = [this](const std::string& suffix) { return folder.Path() / ("prefs.json" + suffix); };
    Platform::Log::SetStandardErrorEnabled(false);
    for (int damage = 1; damage <= PreferenceStore::DAMAGED_COPIES + 1; ++damage) {
        WriteFile(file, "damaged " + std::to_string(damage));
        PreferenceStore store(file, system);
    }
    Platform::Log::SetStandardErrorEnabled(true);
    EXPECT_EQ(ReadFile(aside(".damaged")), "damaged 4");
    EXPECT_EQ(ReadFile(aside(".damaged.1")), "damaged 3");
    EXPECT_EQ(ReadFile(aside(".damaged.2")), "damaged 2");
    EXPECT_FALSE(std::filesystem::exists(aside(".damaged.3"))) << "the oldest is dropped";
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(PreferenceStoreTest, ATornTemporaryFileFromACrashLeavesTheOldContents) {
    PreferenceStore store(file, system);
    store.SetInt("appOpenCount", 4);
    store.Save();
    const std::string before = ReadFile(file);
    // What a process killed halfway through its next save leaves behind (the owner of the data
    // folder removes it at its next start).
    WriteFile(folder.Path() / "prefs.json.tmp-k1LLed", before.substr(0, before.size() / 2));
    EXPECT_EQ(PreferenceStore(file, system).GetInt("appOpenCount"), 4);
    store.SetInt("appOpenCount", 5);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(file, system).GetInt("appOpenCount"), 5);
    EXPECT_EQ(ReadFile(folder.Path() / "prefs.json.tmp-k1LLed"), before.substr(0, before.size() / 2))
        << "a save writes a temporary of its own, never another's";
}

TEST_F(PreferenceStoreTest, KilledAtRandomMomentsWhileSavingTheFileIsAlwaysWhole) {
    {
        PreferenceStore seed(file, system);
        seed.SetInt("generation", 0);
        seed.Save();
    }
    for (int round = 0; round < 12; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            PreferenceStore store(file, system);
            const std::string padding(20000, 'x');  // big enough that a write takes a while
            for (int generation = 1;; ++generation) {
                store.SetInt("generation", generation);
                store.SetString("padding", padding + std::to_string(generation));
                store.Save();
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(3 + round * 2));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        const auto data = PreferenceData::Parse(ReadFile(file));
        ASSERT_TRUE(data.has_value()) << "round " << round;
        const auto generation = data->ints.at("generation");
        if (generation > 0) {
            EXPECT_EQ(data->strings.at("padding").substr(20000), std::to_string(generation));
        }
    }
}

TEST_F(PreferenceStoreTest, AFileThatIsNotARegularFileIsLeftAloneAndTheStoreKeepsToMemory) {
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);  // as a hung disk would, opening it never returns
    Platform::LogCapture log;
    std::optional<PreferenceStore> store;
    std::packaged_task<void()> load([&] { store.emplace(file, system); });
    std::future<void> loaded = load.get_future();
    std::thread loader(std::move(load));
    const bool ended = loaded.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    if (!ended) close(open(file.c_str(), O_RDWR | O_NONBLOCK));  // lets the blocked reader go on
    loader.join();
    ASSERT_TRUE(ended) << "loading opened the pipe and blocked";
    EXPECT_TRUE(log.ContainsPart(
        Platform::LogLevel::Warning,
        "Stored preferences: " + file.string() +
            " is not a regular file; it is left alone and the preferences are kept in memory"));
    store->SetInt("Sound", 0);
    EXPECT_EQ(store->GetInt("Sound", 1), 0);
    EXPECT_FALSE(store->Save());
    struct stat info {};
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the file was replaced";
}

TEST(PlayerPrefs, FacadeUsesTheRuntimeStoreInItsDataFolder) {
    TempFolder folder;
    {
        Platform::HeadlessHost host;
        host.Runtime().UseDataFolder(folder.Path() / "CChess");
        Platform::PlayerPrefs::SetInt("Sound", 0);
        Platform::PlayerPrefs::SetString("recent_ins_ad_time", "20231123_00:00:00");
        EXPECT_TRUE(Platform::PlayerPrefs::Save());
    }
    Platform::HeadlessHost host;
    EXPECT_FALSE(Platform::PlayerPrefs::HasKey("Sound")) << "without a data folder the store is in memory";
    host.Runtime().UseDataFolder(folder.Path() / "CChess");
    EXPECT_EQ(Platform::PlayerPrefs::GetInt("Sound", 1), 0);
    EXPECT_EQ(Platform::PlayerPrefs::GetString("recent_ins_ad_time"), "20231123_00:00:00");
}

}  // namespace

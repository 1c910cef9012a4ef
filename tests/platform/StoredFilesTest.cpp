// Stored files under two writers: atomic replacement with a temporary of each write's own, and one
// owner per data folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <future>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Application/Application.h"
#include "Platform/Application/DeviceIdentifier.h"
#include "Platform/Backends/Headless/HeadlessHost.h"
#include "Platform/Backends/Headless/PosixSystemServices.h"
#include "Platform/Log/LogCapture.h"
#include "Platform/Storage/PlayerPrefs.h"
#include "TempFolder.h"

namespace {

using Platform::LogLevel;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// What writer `who` stores in its `generation`-th save: big enough that a write takes a while, and
// made so that a reader can tell a whole one from a torn or mixed one.
constexpr size_t PAYLOAD = size_t{64} * 1024;
std::string Contents(char who, int generation) {
    return std::string(1, who) + ":" + std::to_string(generation) + ":" + std::string(PAYLOAD, who) + ":end";
}

bool IsWhole(const std::string& text) {
    if (text.size() < PAYLOAD + 6 || (text[0] != 'A' && text[0] != 'B')) return false;
    const size_t second = text.find(':', 2);
    if (text[1] != ':' || second == std::string::npos) return false;
    return text == Contents(text[0], std::atoi(text.c_str() + 2));
}

// The user data folder of this test process's runs, through XDG_DATA_HOME as on a desktop.
class UserDataHome {
  public:
    explicit UserDataHome(const std::filesystem::path& home) {
        if (const char* saved = std::getenv("XDG_DATA_HOME")) restore = saved;
        setenv("XDG_DATA_HOME", home.c_str(), 1);
    }
    ~UserDataHome() {
        if (restore) {
            setenv("XDG_DATA_HOME", restore->c_str(), 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
    }

  private:
    std::optional<std::string> restore;
};

TEST(AtomicWrite, TwoWritersOfOneFileNeverLeaveItEmptyOrMixed) {
    TempFolder folder;
    const std::filesystem::path file = folder.Path() / "shared.json";
    const auto system = std::make_shared<Platform::PosixSystemServices>();
    std::string error;
    ASSERT_TRUE(system->WriteFileAtomically(file, Contents('A', 0), error)) << error;

    constexpr int SAVES = 150;
    std::atomic<int> writersLeft{2};
    std::atomic<int> failedSaves{0};
    auto writer = [&](char who) {
        for (int generation = 1; generation <= SAVES; ++generation) {
            std::string reason;
            if (!system->WriteFileAtomically(file, Contents(who, generation), reason)) ++failedSaves;
        }
        --writersLeft;
    };
    int reads = 0;
    std::vector<std::string> bad;
    std::thread first(writer, 'A');
    std::thread second(writer, 'B');
    while (writersLeft > 0) {
        const std::string text = ReadFile(file);
        ++reads;
        if (!IsWhole(text) && bad.size() < 3)
            bad.push_back(text.substr(0, 24) + "... (" + std::to_string(text.size()) + " bytes)");
    }
    first.join();
    second.join();
    EXPECT_TRUE(bad.empty()) << "the reader saw a torn or mixed file, e.g. " << bad.front();
    EXPECT_EQ(failedSaves, 0);
    EXPECT_TRUE(IsWhole(ReadFile(file)));
    EXPECT_GT(reads, 0);
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        EXPECT_EQ(entry.path().filename(), "shared.json") << "a temporary was left behind";
}

TEST(DataFolder, OneInstanceOwnsItAndASecondRunsWithoutWriting) {
    TempFolder home;
    UserDataHome user(home.Path());
    const std::filesystem::path folder = home.Path() / "CChess";
    Platform::HeadlessHost owner;
    ASSERT_TRUE(Platform::Application::UseUserDataFolder("CChess"));
    Platform::PlayerPrefs::SetInt("appOpenCount", 1);
    ASSERT_TRUE(Platform::PlayerPrefs::Save());
    {
        Platform::LogCapture log;
        Platform::HeadlessHost second;
        EXPECT_FALSE(Platform::Application::UseUserDataFolder("CChess"));
        EXPECT_TRUE(log.ContainsPart(LogLevel::Warning, "Application: the data folder " + folder.string() +
                                                            " is in use by another instance (process "));
        EXPECT_TRUE(log.ContainsPart(LogLevel::Warning, "this instance runs without writing"));
        EXPECT_TRUE(Platform::Application::persistentDataPath().empty());
        Platform::PlayerPrefs::SetInt("appOpenCount", 99);
        Platform::PlayerPrefs::Save();
    }
    EXPECT_NE(ReadFile(folder / "prefs.json").find("\"appOpenCount\": 1"), std::string::npos)
        << ReadFile(folder / "prefs.json");
    Platform::Log::CloseFile();
}

TEST(DataFolder, IsFreeAgainOnceItsOwnerHasEnded) {
    TempFolder home;
    UserDataHome user(home.Path());
    {
        Platform::HeadlessHost first;
        ASSERT_TRUE(Platform::Application::UseUserDataFolder("CChess"));
        Platform::Log::CloseFile();
    }
    Platform::HeadlessHost next;
    EXPECT_TRUE(Platform::Application::UseUserDataFolder("CChess"));
    Platform::Log::CloseFile();
}

TEST(DataFolder, OwningItRemovesTheTemporariesOfInterruptedSaves) {
    TempFolder home;
    UserDataHome user(home.Path());
    const std::filesystem::path folder = home.Path() / "CChess";
    std::filesystem::create_directories(folder / "records");
    const std::vector<std::filesystem::path> leftovers = {
        folder / "prefs.json.tmp-a1B2c3", folder / "records" / "20250101-1200_x.pgn.tmp-Zz9yY8",
        folder / "prefs.json.tmp"};
    const std::vector<std::filesystem::path> kept = {folder / "prefs.json", folder / "records" / "game.pgn",
                                                     folder / "notes.tmp-long-name"};
    for (const auto& path : leftovers)
        std::ofstream(path) << "half a save";
    std::ofstream(folder / "prefs.json") << R"({"ints": {}, "strings": {}, "version": 1})";
    std::ofstream(folder / "records" / "game.pgn") << "[Event \"x\"]\n";
    std::ofstream(folder / "notes.tmp-long-name") << "not ours";
    Platform::HeadlessHost host;
    ASSERT_TRUE(Platform::Application::UseUserDataFolder("CChess"));
    Platform::Log::CloseFile();
    for (const auto& path : leftovers)
        EXPECT_FALSE(std::filesystem::exists(path)) << path;
    for (const auto& path : kept)
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
}

// Lets whoever blocked opening `fifo` go on: both ends open for a moment, so the open returns; then
// a reader sees the end of the file and a writer's writes fail (SIGPIPE ignored).
void Unstick(const std::filesystem::path& fifo) {
    std::signal(SIGPIPE, SIG_IGN);
    const int both = open(fifo.c_str(), O_RDWR | O_NONBLOCK);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    if (both >= 0) close(both);
}

// A FIFO blocks whoever opens it until the other end is opened, as a disk that does not answer
// would: each of these must leave it alone instead (when one does block, the test unsticks it and
// fails instead of hanging).
TEST(StoredFiles, APipeInPlaceOfAStoredFileIsLeftAlone) {
    struct Case {
        const char* name;
        std::function<bool(const std::filesystem::path& fifo)> use;  // true: it did the right thing
    };
    Platform::HeadlessHost host;
    const auto system = std::make_shared<Platform::PosixSystemServices>();
    const Case cases[] = {
        {"device_id",
         [&](const std::filesystem::path& fifo) {
             const std::string id = system->DeviceUniqueIdentifier(fifo.parent_path());
             return Platform::DeviceIdentifier::IsWellFormed(id) &&
                    id == system->DeviceUniqueIdentifier(fifo.parent_path());
         }},
        {"log.txt", [](const std::filesystem::path& fifo) { return !Platform::Log::OpenFile(fifo); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::filesystem::path fifo = folder.Path() / c.name;
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        std::packaged_task<bool()> task([&] { return c.use(fifo); });
        std::future<bool> result = task.get_future();
        std::thread runner(std::move(task));
        const bool ended = result.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
        if (!ended) Unstick(fifo);
        runner.join();
        if (!ended) {
            ADD_FAILURE() << "it opened the pipe and blocked";
            continue;
        }
        EXPECT_TRUE(result.get());
        struct stat info {};
        ASSERT_EQ(stat(fifo.c_str(), &info), 0);
        EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the pipe was replaced";
    }
}

}  // namespace

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "AnalyticsFixture.h"
#include "Platform/Log/LogCapture.h"
#include "Platform/Services/Analytics/Analytics.h"
#include "Platform/Services/Analytics/EventLog.h"
#include "Platform/Services/Analytics/EventLogFormat.h"
#include "Platform/Services/Analytics/EventNameRules.h"

using AnalyticsTest::ReadLines;
using AnalyticsTest::ReadRecords;
using AnalyticsTest::TempFolder;
using Platform::LogLevel;
using Platform::Analytics::Analytics;
using Platform::Analytics::EventLog;
using Platform::Analytics::EventLogFormat;
using Platform::Analytics::EventLogOptions;
using Platform::Analytics::EventNameRules;
using Platform::Analytics::EventRecord;
using Platform::Analytics::Parameter;

namespace {

EventLogOptions OptionsIn(const std::filesystem::path& folder) {
    EventLogOptions options;
    options.folder = folder;
    options.session = "s1";
    options.appVersion = "1.2.3";
    options.platform = "LinuxPlayer";
    options.utcNow = [] { return Platform::DateTime::FromParts(2026, 12, 23, 16, 26, 13, 123456); };
    return options;
}

std::string Numbered(int i) {
    return std::to_string(i);
}

// Writes past `bytes` fail (EFBIG) while it lives, as on a full disk; RLIM_INFINITY changes nothing.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        if (bytes == RLIM_INFINITY) return;
        getrlimit(RLIMIT_FSIZE, &saved);
        signal(SIGXFSZ, SIG_IGN);  // the write fails instead of ending the process
        rlimit lowered = saved;
        lowered.rlim_cur = bytes;
        active = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit() { Lift(); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    void Lift() {
        if (active) setrlimit(RLIMIT_FSIZE, &saved);
        active = false;
    }

  private:
    rlimit saved{};
    bool active = false;
};

// A disk that does not answer a write until it is released (the writer's hook waits on it).
struct StalledDisk {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::function<void()> Hook() const {
        return [released = released] { released.wait(); };
    }
};

// Runs `step` on a thread of its own and says whether it ended within `limit`; when it did not,
// `unstick` is called so that the thread can end, and the thread is joined.
bool EndsWithin(std::chrono::seconds limit, const std::function<void()>& step,
                const std::function<void()>& unstick) {
    std::packaged_task<void()> task(step);
    std::future<void> done = task.get_future();
    std::thread runner(std::move(task));
    const bool ended = done.wait_for(limit) == std::future_status::ready;
    if (!ended) unstick();
    runner.join();
    return ended;
}

}  // namespace

TEST(EventNameRules, AcceptOnlyNamesAnalyticsServicesKeep) {
    const std::string longest(40, 'a');
    struct Case {
        std::string event;
        std::vector<Parameter> parameters;
        const char* problem;  // part of the reason, or null when accepted
    };
    const std::vector<Case> cases = {
        {"game_start", {{"player_red", "human"}, {"Level2", ""}}, nullptr},
        {longest, {{longest, std::string(100, 'v')}}, nullptr},
        {"", {}, "event name is empty"},
        {longest + "a", {}, "longer than 40"},
        {"2nd_game", {}, "does not start with a letter"},
        {"_game", {}, "does not start with a letter"},
        {"game-start", {}, "other than letters, digits and underscores"},
        {"gäme", {}, "other than letters, digits and underscores"},
        {"firebase_launch", {}, "reserved prefix \"firebase_\""},
        {"ga_session", {}, "reserved prefix \"ga_\""},
        {"google_ads", {}, "reserved prefix \"google_\""},
        {"session_start", {}, "reserved for the analytics service"},
        {"e", {{"", "1"}}, "parameter name is empty"},
        {"e", {{"firebase_x", "1"}}, "reserved prefix"},
        {"e", {{"a b", "1"}}, "other than letters"},
        {"e", {{"a", std::string(101, 'v')}}, "longer than 100 bytes"},
        {"e", {{"a", "1"}, {"b", "2"}, {"a", "3"}}, "appears twice"},
        {"e", std::vector<Parameter>(26, Parameter{"a", "1"}), "more than 25"},
    };
    TempFolder folder;
    EventLog log(OptionsIn(folder.Path()));
    size_t acceptedCount = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        const auto problem = EventNameRules::Check(c.event, c.parameters);
        if (c.problem == nullptr) {
            EXPECT_EQ(problem, std::nullopt);
            EXPECT_NO_THROW(log.LogEvent(c.event, c.parameters));
            ++acceptedCount;
            continue;
        }
        ASSERT_TRUE(problem.has_value());
        EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
        EXPECT_THROW(log.LogEvent(c.event, c.parameters), std::invalid_argument);
    }
    ASSERT_TRUE(log.Flush());
    EXPECT_EQ(ReadLines(log.CurrentFile()).size(), acceptedCount);
}

TEST(EventLogFormat, ReadsBackWhatItWritesAndRefusesAnythingElse) {
    const EventRecord record{"2026-12-23T16:26:13.123Z",
                             "abc",
                             "game_start",
                             {{"z_last", "红方"}, {"a_first", "say \"hi\"\n"}},
                             "0.1.0",
                             "LinuxPlayer"};
    const std::string line = EventLogFormat::ToLine(record);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_EQ(line.rfind(R"({"time":"2026-12-23T16:26:13.123Z","session":"abc","event":"game_start",)"
                         R"("params":{"z_last":)",
                         0),
              0u);
    EXPECT_EQ(EventLogFormat::FromLine(line), record);

    const char* refused[] = {
        "",
        "not json",
        "[]",
        "{}",
        R"({"time":"t","session":"s","event":"e","params":{},"app_version":"v"})",
        R"({"time":"t","session":"s","event":"e","params":{"a":1},"app_version":"v","platform":"p"})",
        R"({"time":"t","session":"s","event":"e","params":[],"app_version":"v","platform":"p"})",
        R"({"time":1,"session":"s","event":"e","params":{},"app_version":"v","platform":"p"})",
        R"({"time":"t","session":"s","event":"e","params":{},"app_version":"v","platform":"p")",
    };
    for (const char* text : refused)
        EXPECT_EQ(EventLogFormat::FromLine(text), std::nullopt) << text;

    EventRecord broken = record;
    broken.parameters = {{"a", "\xff\xfe"}};
    const auto reread = EventLogFormat::FromLine(EventLogFormat::ToLine(broken));
    ASSERT_TRUE(reread.has_value());
    EXPECT_EQ(reread->parameters[0].value, "\xEF\xBF\xBD\xEF\xBF\xBD");
}

// A normal quit ends the runtime; everything logged before it is in the file afterwards, stamped
// with the run's session, the build and the frame's UTC time.
TEST(Analytics, EveryEventOfARunIsInTheLogAfterANormalQuit) {
    TempFolder device;
    Analytics::SetAppVersion("9.8.7");
    std::string firstSession;
    {
        AnalyticsTest::AppRun run(device.Path());
        run.host.SetLocalNow(Platform::DateTime::FromParts(2026, 12, 23, 16, 26, 13, 123456));
        const auto utc = run.host.WallClock().UtcNow().Format("yyyy-MM-ddTHH:mm:ss.fff") + "Z";
        for (int i = 0; i < 500; ++i)
            Analytics::LogEvent("move", "index", Numbered(i));
        const auto recent = Analytics::RecentEvents();
        ASSERT_FALSE(recent.empty());
        EXPECT_EQ(recent.back().time, utc);
        firstSession = recent.back().session;
    }
    {
        AnalyticsTest::AppRun next(device.Path());
        Analytics::LogEvent("app_quit");
    }
    const auto records = ReadRecords(device.Path() / "analytics" / "events.jsonl");
    ASSERT_EQ(records.size(), 501u);
    for (int i = 0; i < 500; ++i) {
        ASSERT_TRUE(records[i].has_value());
        EXPECT_EQ(records[i]->parameters, (std::vector<Parameter>{{"index", Numbered(i)}}));
        EXPECT_EQ(records[i]->session, firstSession);
        EXPECT_EQ(records[i]->appVersion, "9.8.7");
        EXPECT_EQ(records[i]->platform, "LinuxPlayer");
    }
    EXPECT_EQ(firstSession.size(), 32u);
    ASSERT_TRUE(records[500].has_value());
    EXPECT_EQ(records[500]->event, "app_quit");
    EXPECT_NE(records[500]->session, firstSession);
}

TEST(Analytics, GoingToTheBackgroundWritesTheEventsOut) {
    TempFolder device;
    AnalyticsTest::AppRun run(device.Path());
    Analytics::LogEvent("game_start");
    run.host.Runtime().SetApplicationPaused(true);
    run.host.Step();
    EXPECT_EQ(ReadLines(run.EventFile()).size(), 1u);
}

TEST(Analytics, WithoutADataFolderEventsAreKeptInMemory) {
    Platform::HeadlessHost host;
    Analytics::LogEvent("game_start", "mode", "pvp");
    EXPECT_TRUE(Analytics::EventLogFolder().empty());
    EXPECT_TRUE(Analytics::Flush());
    ASSERT_EQ(Analytics::RecentEvents().size(), 1u);
    EXPECT_EQ(Analytics::RecentEvents()[0].parameters, (std::vector<Parameter>{{"mode", "pvp"}}));
}

TEST(EventLog, RotatesAtTheSizeLimitAndKeepsABoundedNumberOfOldFiles) {
    TempFolder folder;
    EventLogOptions options = OptionsIn(folder.Path());
    options.maxFileBytes = 1000;
    options.maxOldFiles = 2;
    options.batchSize = 4;
    const int total = 60;
    {
        EventLog log(options);
        for (int i = 0; i < total; ++i)
            log.LogEvent("move", std::vector<Parameter>{{"index", Numbered(i)}});
    }
    EventLog reader(options);
    EXPECT_FALSE(std::filesystem::exists(reader.OldFile(3)));
    std::vector<std::string> kept;
    for (const auto& file : {reader.OldFile(2), reader.OldFile(1), reader.CurrentFile()}) {
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        EXPECT_LE(std::filesystem::file_size(file), options.maxFileBytes) << file;
        for (const auto& record : ReadRecords(file)) {
            ASSERT_TRUE(record.has_value());
            kept.push_back(record->parameters.at(0).value);
        }
    }
    // The kept files hold the newest events, in order, without a gap.
    ASSERT_FALSE(kept.empty());
    EXPECT_LT(kept.size(), static_cast<size_t>(total));
    for (size_t i = 0; i < kept.size(); ++i)
        EXPECT_EQ(kept[i], Numbered(total - static_cast<int>(kept.size()) + static_cast<int>(i)));
}

TEST(EventLog, AWriteFailureIsLoggedOnceAndTheAppGoesOn) {
    struct Case {
        const char* name;
        void (*breakFolder)(const std::filesystem::path& folder);
        const char* reason;
    };
    const Case cases[] = {
        {"the folder is taken by a file",
         [](const std::filesystem::path& folder) { std::ofstream(folder.string()) << "x"; },
         "cannot create the folder"},
        // A limit on the size of files stands in for a full disk (a device such as /dev/full is
        // not a regular file, which the log leaves alone).
        {"the disk is full",
         [](const std::filesystem::path& folder) { std::filesystem::create_directories(folder); },
         "File too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnalyticsTest::QuietLog quiet;
        TempFolder root;
        const auto folder = root.Path() / "analytics";
        c.breakFolder(folder);
        const bool full = std::string(c.reason) == "File too large";
        FileSizeLimit limit(full ? 0 : RLIM_INFINITY);
        Platform::LogCapture capture;
        EventLog log(OptionsIn(folder));
        for (int round = 0; round < 3; ++round) {
            EXPECT_NO_THROW(log.LogEvent("game_start", {}));
            EXPECT_FALSE(log.Flush());
        }
        EXPECT_EQ(log.DroppedCount(), 3u);
        size_t errors = 0;
        for (const auto& line : capture.Lines())
            if (line.level == LogLevel::Error) {
                ++errors;
                EXPECT_NE(line.text.find(c.reason), std::string::npos) << line.text;
            }
        EXPECT_EQ(errors, 1u);

        // Once the disk is usable again the log resumes, and says so.
        limit.Lift();
        std::filesystem::remove_all(folder);
        log.LogEvent("game_end_draw", {});
        EXPECT_TRUE(log.Flush());
        EXPECT_TRUE(capture.ContainsPart(LogLevel::Info, "is written again"));
        const auto records = ReadRecords(log.CurrentFile());
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0]->event, "game_end_draw");
    }
}

// The disk stalls: the writer's first write does not return until the disk is released. The queue
// behind it stops at its bound and newer events are dropped with an error line; once the disk moves
// again the queued events are written in order and an info line counts the loss.
TEST(EventLog, WhileTheDiskStallsTheQueueStopsAtItsBound) {
    AnalyticsTest::QuietLog quiet;
    TempFolder folder;
    const auto file = folder.Path() / EventLog::FILE_NAME;
    StalledDisk disk;
    EventLogOptions options = OptionsIn(folder.Path());
    options.batchSize = 1;
    options.maxQueuedEvents = 4;
    options.beforeWritingABatch = disk.Hook();
    constexpr int LOGGED = 20;
    Platform::LogCapture capture;
    auto log = std::make_unique<EventLog>(options);
    for (int i = 0; i < LOGGED; ++i)
        log->LogEvent("move_made", std::vector<Parameter>{{"n", Numbered(i)}});
    // The writer took one batch (at most the bound) before it blocked, and the queue holds the bound.
    const auto written = static_cast<int>(LOGGED - log->DroppedCount());
    EXPECT_GE(written, 4);
    EXPECT_LE(written, 8);

    disk.release.set_value();  // the disk moves again
    log.reset();
    std::string text;
    for (const std::string& line : ReadLines(file))
        text += line + "\n";

    std::vector<std::string> events;
    for (size_t start = 0, end = 0; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        const auto record = EventLogFormat::FromLine(text.substr(start, end - start));
        ASSERT_TRUE(record.has_value()) << text;
        ASSERT_EQ(record->parameters.size(), 1u);
        events.push_back(record->parameters[0].value);
    }
    // The queued events come out in the order they were logged, with the dropped ones missing. When the
    // writer woke only after the queue had filled, the queue filled a second time behind the batch it
    // took: each stall has its error line, and its info line counts what that stall dropped.
    ASSERT_EQ(events.size(), static_cast<size_t>(written));
    EXPECT_EQ(events.front(), Numbered(0));
    for (size_t i = 1; i < events.size(); ++i)
        EXPECT_LT(std::stoi(events[i - 1]), std::stoi(events[i])) << "events out of order";
    size_t stallErrors = 0;
    size_t roomAgainLines = 0;
    int droppedInLines = 0;
    const std::string roomAgain = "Analytics: the event queue has room again; ";
    for (const auto& line : capture.Lines()) {
        if (line.level == LogLevel::Error &&
            line.text.find("events are waiting for the disk") != std::string::npos)
            ++stallErrors;
        if (line.level == LogLevel::Info && line.text.starts_with(roomAgain)) {
            ++roomAgainLines;
            droppedInLines += std::stoi(line.text.substr(roomAgain.size()));
        }
    }
    EXPECT_GE(stallErrors, 1u);
    EXPECT_EQ(roomAgainLines, stallErrors);
    EXPECT_EQ(droppedInLines, LOGGED - written);
}

TEST(EventLog, ATornLastLineCostsOnlyThatLine) {
    TempFolder folder;
    EventLogOptions options = OptionsIn(folder.Path());
    std::ofstream(folder.Path() / EventLog::FILE_NAME) << R"({"time":"2026-12-23T16:2)";
    {
        EventLog log(options);
        log.LogEvent("game_start", {});
    }
    const auto records = ReadRecords(folder.Path() / EventLog::FILE_NAME);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], std::nullopt);
    ASSERT_TRUE(records[1].has_value());
    EXPECT_EQ(records[1]->event, "game_start");
    EXPECT_EQ(records[1]->time, "2026-12-23T16:26:13.123Z");
}

// An SDK may be called from several threads (an ads callback, the frame loop); nothing is lost or
// torn, and each thread's events keep their order.
TEST(EventLog, EventsFromSeveralThreadsAreAllWrittenInEachThreadsOrder) {
    TempFolder folder;
    EventLogOptions options = OptionsIn(folder.Path());
    options.batchSize = 7;
    constexpr int THREADS = 4;
    constexpr int EVENTS = 300;
    {
        EventLog log(options);
        std::vector<std::thread> threads;
        threads.reserve(THREADS);
        for (int t = 0; t < THREADS; ++t)
            threads.emplace_back([&log, t] {
                for (int i = 0; i < EVENTS; ++i) {
                    log.LogEvent("move",
                                 std::vector<Parameter>{{"thread", Numbered(t)}, {"index", Numbered(i)}});
                    if (i % 100 == 0) log.Flush();
                }
            });
        for (auto& thread : threads)
            thread.join();
    }
    std::vector<int> next(THREADS, 0);
    const auto records = ReadRecords(folder.Path() / EventLog::FILE_NAME);
    ASSERT_EQ(records.size(), static_cast<size_t>(THREADS * EVENTS));
    for (const auto& record : records) {
        ASSERT_TRUE(record.has_value());
        const int thread = std::stoi(record->parameters.at(0).value);
        EXPECT_EQ(record->parameters.at(1).value, Numbered(next[thread]++));
    }
}

TEST(EventLog, ALogFileThatIsNotARegularFileIsLeftAloneAndTheQuitEnds) {
    AnalyticsTest::QuietLog quiet;
    TempFolder folder;
    const auto file = folder.Path() / EventLog::FILE_NAME;
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);  // as a hung disk would, opening it never returns
    EventLogOptions options = OptionsIn(folder.Path());
    options.quitTimeout = std::chrono::minutes(5);  // only leaving the file alone can end this quit
    Platform::LogCapture capture;
    std::vector<EventRecord> kept;
    int reader = -1;
    const bool ended = EndsWithin(
        std::chrono::seconds(20),
        [&] {
            EventLog log(options);
            log.LogEvent("game_start", {});
            log.LogEvent("move_made", std::vector<Parameter>{{"n", "1"}});
            EXPECT_FALSE(log.Flush()) << "nothing could be written";
            kept = log.RecentEvents();
        },
        [&] { reader = open(file.c_str(), O_RDWR | O_NONBLOCK); });  // both ends: the writer goes on
    if (reader >= 0) close(reader);
    ASSERT_TRUE(ended) << "the writer opened the pipe and blocked";
    EXPECT_TRUE(capture.ContainsPart(
        LogLevel::Error, "Analytics: " + file.string() + " is not a regular file; it is left alone"));
    EXPECT_EQ(kept.size(), 2u) << "the events stay in memory";
    struct stat info {};
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

TEST(EventLog, AtQuitADiskThatDoesNotAnswerIsGivenUpAfterTheTimeout) {
    AnalyticsTest::QuietLog quiet;
    TempFolder folder;
    StalledDisk disk;
    EventLogOptions options = OptionsIn(folder.Path());
    options.batchSize = 1;
    options.quitTimeout = std::chrono::milliseconds(200);
    options.beforeWritingABatch = disk.Hook();
    Platform::LogCapture capture;
    auto log = std::make_unique<EventLog>(options);
    for (int i = 0; i < 3; ++i)
        log->LogEvent("move_made", std::vector<Parameter>{{"n", Numbered(i)}});
    const bool ended = EndsWithin(
        std::chrono::seconds(20), [&] { log.reset(); }, [&] { disk.release.set_value(); });
    ASSERT_TRUE(ended) << "the quit waited for the stalled writer";
    EXPECT_TRUE(capture.ContainsPart(
        LogLevel::Error, "Analytics: the event log " + (folder.Path() / EventLog::FILE_NAME).string() +
                             " did not answer within 200 ms; 3 events not yet written are given up"));
    // The writer was left behind with what it needs: when the disk wakes it still writes its batch.
    disk.release.set_value();
    const auto file = folder.Path() / EventLog::FILE_NAME;
    for (int wait = 0; wait < 2000 && ReadLines(file).empty(); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(ReadLines(file).empty());
}

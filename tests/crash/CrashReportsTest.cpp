#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Platform/Clock/DateTime.h"
#include "Platform/Services/CrashReports/CrashReportApp.h"
#include "Platform/Services/CrashReports/CrashReportStore.h"
#include "TempFolder.h"

extern char** environ;

using Platform::CrashReports::CrashReportStore;

namespace {

// Sets a file's time to a report's UTC stamp ("20261223T100000000Z").
void WrittenAt(const std::filesystem::path& file, const std::string& stamp) {
    const auto when = Platform::DateTime::ParseExact(stamp, "yyyyMMddTHHmmssfffZ");
    ASSERT_TRUE(when.has_value()) << stamp;
    const std::chrono::sys_time<std::chrono::microseconds> utc{
        std::chrono::microseconds(when->UnixMicroseconds())};
    std::filesystem::last_write_time(file, std::chrono::file_clock::from_sys(utc));
}

struct ChildResult {
    bool signaled = false;
    int signal = 0;
    int exitCode = 0;
    std::string errorOutput;
};

struct Child {
    pid_t pid = 0;
    std::filesystem::path errorFile;
};

// Starts crash_child with the data folder and mode; its standard error goes to a file for the test.
Child StartChild(const std::filesystem::path& dataFolder, const std::string& mode) {
    Child started;
    started.errorFile = dataFolder / ("stderr-" + mode + ".txt");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, started.errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    const std::string program = CRASH_CHILD_PATH;
    const std::string folder = dataFolder.string();
    std::vector<char*> arguments = {const_cast<char*>(program.c_str()), const_cast<char*>(folder.c_str()),
                                    const_cast<char*>(mode.c_str()), nullptr};
    if (posix_spawn(&started.pid, program.c_str(), &actions, nullptr, arguments.data(), environ) != 0) {
        ADD_FAILURE() << "cannot start " << program;
        started.pid = 0;
    }
    posix_spawn_file_actions_destroy(&actions);
    return started;
}

ChildResult WaitForChild(const Child& child) {
    ChildResult result;
    if (child.pid == 0) return result;
    int status = 0;
    waitpid(child.pid, &status, 0);
    result.signaled = WIFSIGNALED(status);
    result.signal = result.signaled ? WTERMSIG(status) : 0;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(child.errorFile);
    std::stringstream text;
    text << in.rdbuf();
    result.errorOutput = text.str();
    return result;
}

ChildResult RunChild(const std::filesystem::path& dataFolder, const std::string& mode) {
    return WaitForChild(StartChild(dataFolder, mode));
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

size_t Occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Sanitizers own some fatal signals: they print their own report and exit with an error code
// after ours has been written, instead of dying by the signal.
constexpr bool SANITIZED =
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    true;
#else
    false;
#endif

}  // namespace

// Each way of crashing leaves one report with the cause, the message, the build and the thread,
// and a stack trace that names the function that crashed; the next start hands it on.
TEST(CrashReports, EachFatalErrorLeavesAReportThatTheNextStartSends) {
    struct Case {
        const char* mode;
        int signal;
        bool crashedThere;  // the trace starts in `function` (not in the C library's abort)
        const char* cause;
        const char* message;
        const char* function;
    };
    const Case cases[] = {
        {"null-write", SIGSEGV, true, "SIGSEGV (segmentation fault)",
         "invalid memory access at 0x0000000000000000", "CrashByNullWrite"},
        {"two-threads", SIGSEGV, true, "SIGSEGV (segmentation fault)",
         "invalid memory access at 0x0000000000000000", "CrashByNullWrite"},
        {"abort", SIGABRT, false, "SIGABRT (abort)", "the program aborted", "CrashByAbort"},
        {"exception", SIGABRT, true, "uncaught exception",
         "std::runtime_error: This is test exception, please ignore.", "ForceTestCrash"},
        {"stack-overflow", SIGSEGV, true, "SIGSEGV (segmentation fault)", "stack overflow", "RecurseForever"},
        {"worker-stack-overflow", SIGSEGV, true, "SIGSEGV (segmentation fault)", "stack overflow",
         "RecurseForever"},
        {"divide-by-zero", SIGFPE, true, "SIGFPE (floating-point error)", "integer division by zero",
         "CrashByDivisionByZero"},
        // The fault is at address 0 itself; the stack starts at the caller all the same.
        {"null-call", SIGSEGV, true, "SIGSEGV (segmentation fault)",
         "invalid memory access at 0x0000000000000000 (a call to that address: a null or invalid function "
         "pointer)",
         "CrashByNullCall"},
        // The message's line breaks would forge the header lines after it.
        {"forged-exception", SIGABRT, true, "uncaught exception",
         "std::runtime_error: boom app_version: forged  process: 1", "CrashByForgingException"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        TempFolder device;
        const ChildResult crashed = RunChild(device.Path(), c.mode);
        if (!SANITIZED) {
            EXPECT_TRUE(crashed.signaled) << crashed.errorOutput;
            EXPECT_EQ(crashed.signal, c.signal) << crashed.errorOutput;
        } else {
            EXPECT_TRUE(crashed.signaled || crashed.exitCode != 0) << crashed.errorOutput;
        }

        const CrashReportStore store(device.Path() / "crash_reports");
        const auto pending = store.PendingReports();
        ASSERT_EQ(pending.size(), 1u) << crashed.errorOutput;
        const std::string report = ReadFile(pending[0]);
        EXPECT_EQ(CrashReportStore::HeaderValue(pending[0], "cause"), c.cause) << report;
        EXPECT_NE(CrashReportStore::HeaderValue(pending[0], "message").find(c.message), std::string::npos)
            << report;
        EXPECT_EQ(CrashReportStore::HeaderValue(pending[0], "app_version"), CCHESS_APP_VERSION);
        EXPECT_NE(CrashReportStore::HeaderValue(pending[0], "thread").find("(crash_child)"),
                  std::string::npos);
        EXPECT_EQ(CrashReportStore::HeaderValue(pending[0], "time").size(), 24u) << report;
        const std::string header = report.substr(0, report.find("\n\n"));
        for (const char* key : {"\ncause: ", "\nmessage: ", "\ntime: ", "\napp_version: ", "\nprocess: "})
            EXPECT_EQ(Occurrences(header, key), 1u) << key << " in\n" << header;
        EXPECT_NE(report.find("\nstack:\n"), std::string::npos) << "not symbolised:\n" << report;
        EXPECT_NE(report.find(c.function), std::string::npos) << report;
        // The log's last lines come after the stack; the line that switched reporting on is one.
        const size_t log = report.find("\n\nlog (last lines):\n");
        ASSERT_NE(log, std::string::npos) << report;
        EXPECT_GT(log, report.find("\n#0 "));
        EXPECT_NE(report.find("[info] CrashReports: collecting crash reports in ", log), std::string::npos)
            << report;
        if (c.crashedThere) {
            const size_t firstFrame = report.find("\n#0 ");
            ASSERT_NE(firstFrame, std::string::npos) << report;
            EXPECT_NE(
                report.substr(firstFrame, report.find('\n', firstFrame + 1) - firstFrame).find(c.function),
                std::string::npos)
                << report;
        }

        const ChildResult nextStart = RunChild(device.Path(), "none");
        EXPECT_EQ(nextStart.exitCode, 0) << nextStart.errorOutput;
        EXPECT_TRUE(store.PendingReports().empty());
        const auto sent = store.SentReports();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].filename(), pending[0].filename());
        EXPECT_NE(nextStart.errorOutput.find("CrashReports: sent crash report " +
                                             pending[0].filename().string() + " (" + c.cause),
                  std::string::npos)
            << nextStart.errorOutput;
    }
}

// A component that throws on every frame: the first MAX_NON_FATAL_REPORTS exceptions each leave a
// non-fatal report naming the component, its object and the message, with the log before it; the
// rest are only logged, with one warning. The next start sends them like the fatal ones.
TEST(CrashReports, CaughtComponentExceptionsLeaveABoundedNumberOfNonFatalReports) {
    TempFolder device;
    const ChildResult run = RunChild(device.Path(), "non-fatal");
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    const CrashReportStore store(device.Path() / "crash_reports");
    const auto pending = store.PendingReports();
    ASSERT_EQ(pending.size(), Platform::CrashReports::CrashReportApp::MAX_NON_FATAL_REPORTS)
        << run.errorOutput;
    EXPECT_NE(
        run.errorOutput.find("[warning] CrashReports: 10 non-fatal reports written in this run; further "
                             "caught exceptions are only logged"),
        std::string::npos)
        << run.errorOutput;
    const std::vector<std::pair<std::string, std::string>> header = {
        {"cause", "non-fatal exception"},    {"message", "std::out_of_range: no square at (9, 10)"},
        {"component", "BrokenBoard"},        {"object", "Board"},
        {"app_version", CCHESS_APP_VERSION},
    };
    for (const auto& report : pending) {
        SCOPED_TRACE(report.filename().string());
        const std::string text = ReadFile(report);
        for (const auto& [key, value] : header) {
            const std::string found = CrashReportStore::HeaderValue(report, key);
            EXPECT_NE(found.find(value), std::string::npos) << key << "\n" << text;
        }
        EXPECT_EQ(CrashReportStore::HeaderValue(report, "time").size(), 24u) << text;
        EXPECT_NE(CrashReportStore::HeaderValue(report, "thread").find("(crash_child)"), std::string::npos);
        const size_t log = text.find("\nlog (last lines):\n");
        ASSERT_NE(log, std::string::npos) << text;
        EXPECT_NE(text.find("[info] crash_child: the board comes up", log), std::string::npos) << text;
        const size_t errorLine = text.find("[error] Exception in ", log);
        ASSERT_NE(errorLine, std::string::npos) << text;
        EXPECT_NE(text.find("BrokenBoard.Update on 'Board': std::out_of_range: no square", errorLine),
                  std::string::npos)
            << text;
    }

    const ChildResult nextStart = RunChild(device.Path(), "none");
    EXPECT_EQ(nextStart.exitCode, 0) << nextStart.errorOutput;
    EXPECT_TRUE(store.PendingReports().empty());
    EXPECT_EQ(store.SentReports().size(), pending.size());
    EXPECT_NE(nextStart.errorOutput.find("CrashReports: sent crash report " + pending[0].filename().string() +
                                         " (non-fatal exception"),
              std::string::npos)
        << nextStart.errorOutput;
}

// A fatal signal sent by another process (kill -SEGV) is no memory fault: the report names the
// sender instead of an address, which would only be the sender's ids read as one.
TEST(CrashReports, AFatalSignalFromAnotherProcessNamesTheSender) {
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGABRT}) {
        SCOPED_TRACE(strsignal(signal));
        TempFolder device;
        const Child child = StartChild(device.Path(), "wait-for-signal");
        ASSERT_NE(child.pid, 0);
        for (int waited = 0; waited < 1000 && !std::filesystem::exists(device.Path() / "ready"); ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(std::filesystem::exists(device.Path() / "ready")) << "crash reporting did not come on";
        ASSERT_EQ(kill(child.pid, signal), 0);
        const ChildResult ended = WaitForChild(child);
        if (!SANITIZED) {
            EXPECT_EQ(ended.signal, signal) << ended.errorOutput;
        }

        const auto pending = CrashReportStore(device.Path() / "crash_reports").PendingReports();
        ASSERT_EQ(pending.size(), 1u) << ended.errorOutput;
        const std::string report = ReadFile(pending[0]);
        EXPECT_EQ(CrashReportStore::HeaderValue(pending[0], "message"),
                  "sent by process " + std::to_string(getpid()) + " (user " + std::to_string(getuid()) + ")")
            << report;
        EXPECT_EQ(report.find("memory access"), std::string::npos) << report;
        EXPECT_NE(report.find("\n#0 "), std::string::npos) << "a stack, symbolised or not:\n" << report;
    }
}

// An exception that escapes a worker thread's function (an engine search) ends only that thread
// and leaves a non-fatal report, as a component's exception does.
TEST(CrashReports, AnExceptionEscapingAWorkerThreadLeavesANonFatalReport) {
    TempFolder device;
    const ChildResult run = RunChild(device.Path(), "worker-exception");
    ASSERT_EQ(run.exitCode, 0) << run.errorOutput;
    const auto pending = CrashReportStore(device.Path() / "crash_reports").PendingReports();
    ASSERT_EQ(pending.size(), 1u) << run.errorOutput;
    const std::string report = ReadFile(pending[0]);
    EXPECT_EQ(CrashReportStore::HeaderValue(pending[0], "cause"), "non-fatal exception") << report;
    EXPECT_EQ(CrashReportStore::HeaderValue(pending[0], "message"),
              "std::runtime_error: the search lost its position")
        << report;
    EXPECT_EQ(CrashReportStore::HeaderValue(pending[0], "where"), "a worker thread") << report;
    EXPECT_NE(report.find("[error] Exception in a worker thread: std::runtime_error: the search lost"),
              std::string::npos)
        << report;
}

// A process that ended while writing a report leaves its temporary file: the next start removes it
// and sends the finished reports as usual.
TEST(CrashReports, AStartRemovesUnfinishedReportFiles) {
    TempFolder device;
    const CrashReportStore store(device.Path() / "crash_reports");
    std::string error;
    ASSERT_TRUE(store.Prepare(error)) << error;
    const auto unfinished = store.PendingFolder() / "crash-20261223T110000000Z-7.txt.tmp";
    std::ofstream(unfinished) << "CChess crash report\ncause: SIGSEGV (segm";
    std::ofstream(store.PendingFolder() / "crash-20261223T100000000Z-7.txt")
        << "CChess crash report\ncause: SIGBUS (bus error)\ntime: 2026-12-23T10:00:00.000Z\n\nstack:\n";
    const ChildResult nextStart = RunChild(device.Path(), "none");
    EXPECT_EQ(nextStart.exitCode, 0) << nextStart.errorOutput;
    EXPECT_FALSE(std::filesystem::exists(unfinished));
    EXPECT_TRUE(std::filesystem::is_empty(store.PendingFolder()));
    EXPECT_EQ(store.SentReports().size(), 1u);
    EXPECT_NE(nextStart.errorOutput.find("CrashReports: removed 1 unfinished report file(s)"),
              std::string::npos)
        << nextStart.errorOutput;
}

TEST(CrashReportStore, SendsPendingReportsOnceAndKeepsTheNewestSent) {
    TempFolder root;
    const CrashReportStore store(root.Path(), 3);
    std::string error;
    ASSERT_TRUE(store.Prepare(error)) << error;
    // Written at the time its name says, as the crash handler writes one.
    auto writeReport = [&](const std::string& stamp) {
        const auto file = store.PendingFolder() / ("crash-" + stamp + "-1.txt");
        std::ofstream(file) << "CChess crash report\ncause: SIGBUS (bus error)\ntime: " << stamp
                            << "\n\nstack:\n";
        WrittenAt(file, stamp);
    };
    for (const char* stamp : {"20261223T100000000Z", "20261223T090000000Z"})
        writeReport(stamp);
    std::ofstream(store.PendingFolder() / "crash-20261223T110000000Z-1.txt.tmp") << "unfinished";
    EXPECT_EQ(store.DeliverPending(), 2u);
    EXPECT_EQ(store.DeliverPending(), 0u);
    for (const char* stamp : {"20261224T000000000Z", "20261225T000000000Z"})
        writeReport(stamp);
    EXPECT_EQ(store.DeliverPending(), 2u);

    std::vector<std::string> kept;
    for (const auto& report : store.SentReports())
        kept.push_back(report.filename().string());
    EXPECT_EQ(kept,
              (std::vector<std::string>{"crash-20261223T100000000Z-1.txt", "crash-20261224T000000000Z-1.txt",
                                        "crash-20261225T000000000Z-1.txt"}));
    EXPECT_TRUE(store.PendingReports().empty());
}

// Sent reports are trimmed by when they were written: names that are no time of ours (copied in,
// left by another program) sort after every real report but do not outlive newer ones.
TEST(CrashReportStore, TheSentFolderKeepsTheNewestWrittenWhateverTheNames) {
    TempFolder root;
    const CrashReportStore store(root.Path(), 2);
    std::string error;
    ASSERT_TRUE(store.Prepare(error)) << error;
    struct Report {
        std::string name;
        std::string writtenAt;
    };
    const std::vector<Report> reports = {
        {"crash-zzzz.txt", "20200101T000000000Z"},
        {"crash-~junk.txt", "20200102T000000000Z"},
        {"crash-20261223T100000000Z-1.txt", "20261223T100000000Z"},
        {"crash-20261224T100000000Z-1.txt", "20261224T100000000Z"},
    };
    for (const Report& report : reports) {
        std::ofstream(store.PendingFolder() / report.name) << "CChess crash report\n";
        WrittenAt(store.PendingFolder() / report.name, report.writtenAt);
    }
    EXPECT_EQ(store.DeliverPending(), reports.size());
    std::vector<std::string> kept;
    for (const auto& report : store.SentReports())
        kept.push_back(report.filename().string());
    EXPECT_EQ(kept, (std::vector<std::string>{"crash-20261223T100000000Z-1.txt",
                                              "crash-20261224T100000000Z-1.txt"}));
}

TEST(CrashReportStore, APreparationThatCannotWriteSaysWhy) {
    TempFolder root;
    std::ofstream(root.Path() / "taken") << "a file where the folder should be";
    std::string error;
    EXPECT_FALSE(CrashReportStore(root.Path() / "taken").Prepare(error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
}

// Without symbols (they could not be read in time, or were not wanted) each frame still names its
// module and the offset in it, which addr2line turns into the function.
TEST(CrashReports, AReportWithoutSymbolsNamesEachFramesModuleAndOffset) {
    TempFolder device;
    RunChild(device.Path(), "raw-null-write");
    const auto pending = CrashReportStore(device.Path() / "crash_reports").PendingReports();
    ASSERT_EQ(pending.size(), 1u);
    const std::string report = ReadFile(pending[0]);
    ASSERT_NE(report.find("\nstack (not symbolised):\n#0 0x"), std::string::npos) << report;
    const size_t module = report.find(" in ", report.find("\n#0 "));
    const size_t plus = report.find("+0x", module);
    const size_t lineEnd = report.find('\n', module);
    ASSERT_TRUE(module != std::string::npos && plus < lineEnd) << report;
    const std::string path = report.substr(module + 4, plus - module - 4);
    const std::string offset = report.substr(plus + 1, lineEnd - plus - 1);
    EXPECT_TRUE(std::filesystem::equivalent(path, CRASH_CHILD_PATH)) << report;

    const std::string command = "addr2line -f -C -e '" + path + "' " + offset;
    std::FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string resolved;
    char chunk[256];
    while (std::fgets(chunk, sizeof chunk, pipe) != nullptr)
        resolved += chunk;
    pclose(pipe);
    EXPECT_NE(resolved.find("CrashByNullWrite"), std::string::npos) << command << "\n" << resolved;
}

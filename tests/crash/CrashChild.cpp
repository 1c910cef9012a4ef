// A small program linked with the real crash layer: it switches crash reporting on the way the app
// does (CrashlyticsManager::InitCrashlytics, the initializer's dependency check on the frame loop)
// and then ends in the way its second argument names. The crash tests run it as a child process.
//
//   crash_child <data folder>
//   <none|null-write|raw-null-write|null-call|two-threads|abort|exception|forged-exception|
//    stack-overflow|worker-stack-overflow|divide-by-zero|non-fatal|worker-exception|wait-for-signal>
//
// "non-fatal" ends normally, after a component has thrown from Update on more frames than the
// run writes non-fatal reports for; "worker-exception" ends normally after a worker thread's
// function threw. "wait-for-signal" creates <data folder>/ready once crash reporting is on and
// waits (at most 20 s, then exit code 4) for a signal from another process.

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

#include "OrvoFirebase/Crashlytics/Scripts/CrashlyticsInit.h"
#include "OrvoFirebase/Crashlytics/Scripts/CrashlyticsManager.h"
#include "Platform/Backends/Headless/HeadlessHost.h"
#include "Platform/Core/Component.h"
#include "Platform/Log/Log.h"
#include "Platform/Services/CrashReports/CrashHandler.h"
#include "Platform/Services/CrashReports/CrashReportApp.h"
#include "Platform/Threads/WorkerThread.h"

using OrvoFirebase::Crashlytics::CrashlyticsInit;
using OrvoFirebase::Crashlytics::CrashlyticsManager;

namespace {

volatile int* volatile nowhere = nullptr;
volatile int zero = 0;
volatile bool deeper = true;  // always true; it keeps the compiler from seeing an endless call

// The undefined-behaviour sanitizer would stop these before the hardware faults; the point here is
// the fault itself.
[[gnu::noinline, gnu::no_sanitize("undefined")]] void CrashByNullWrite() {
    *nowhere = 42;
}

using Callback = void (*)();
volatile Callback noFunction = nullptr;

// The call through the null pointer faults at address 0 with nothing to unwind from; the report's
// stack must still start here.
[[gnu::noinline, gnu::no_sanitize("undefined")]] void CrashByNullCall() {
    noFunction();
    Platform::Log::Info("crash_child: not reached");  // keeps the call from being a tail call
}

// A message that tries to add header lines of its own.
[[gnu::noinline]] void CrashByForgingException() {
    throw std::runtime_error("boom\napp_version: forged\r\nprocess: 1");
}

int ThrowFromAWorkerThread() {
    Platform::WorkerThread worker([] { throw std::runtime_error("the search lost its position"); });
    worker.Join();
    return 0;
}

int WaitForASignal(const std::string& dataFolder) {
    std::FILE* ready = std::fopen((dataFolder + "/ready").c_str(), "w");
    if (ready == nullptr) return 3;
    std::fclose(ready);
    for (int waited = 0; waited < 2000; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return 4;
}

// Two threads fault at the same moment: one report, finished before the process ends.
void CrashOnTwoThreadsAtOnce() {
    std::atomic<int> ready{0};
    auto crash = [&ready] {
        ready.fetch_add(1);
        while (ready.load() < 2) {
        }
        CrashByNullWrite();
    };
    std::thread other(crash);
    crash();
    other.join();
}

[[gnu::noinline]] void CrashByAbort() {
    std::abort();
}

[[gnu::noinline]] void CrashByUncaughtException() {
    CrashlyticsManager::ForceTestCrash();
}

[[gnu::noinline]] int RecurseForever(int depth) {
    volatile char frame[1024];
    frame[0] = static_cast<char>(depth);
    if (!deeper) return frame[0];
    return RecurseForever(depth + 1) + frame[0];
}

// The platform's worker thread, started after crash reporting came on, runs out of stack.
int CrashByWorkerStackOverflow() {
    int result = 0;
    Platform::WorkerThread worker([&result] { result = RecurseForever(0); });
    worker.Join();
    return result;
}

class BrokenBoard : public Platform::Component {
  protected:
    void Update() override { throw std::out_of_range("no square at (9, 10)"); }
};

// One frame more than the run reports: the last exception is only logged.
int ThrowFromAComponentOnEveryFrame() {
    Platform::HeadlessHost host;
    Platform::Log::Info("crash_child: the board comes up");
    host.Scene().CreateObject("Board").AddComponent<BrokenBoard>();
    host.StepFrames(static_cast<int>(Platform::CrashReports::CrashReportApp::MAX_NON_FATAL_REPORTS) + 2);
    return 0;
}

[[gnu::noinline, gnu::no_sanitize("undefined")]] int CrashByDivisionByZero() {
    return 7 / zero;
}

bool SwitchCrashReportingOn(const char* dataFolder) {
    Platform::HeadlessHost host;
    host.Runtime().UseDataFolder(dataFolder);
    host.Runtime().Resources().RegisterText("CrashlyticsSettings", "{}");
    host.Runtime().Resources().RegisterTemplate(CrashlyticsManager::CrashlyticsInitializerResDir,
                                                CrashlyticsInit::Template());
    CrashlyticsManager::InitCrashlytics();
    const auto* handler = Platform::CrashReports::CrashHandler::ForThisPlatform();
    for (int frame = 0; frame < 400 && !(handler && handler->IsInstalled()); ++frame) {
        host.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return handler && handler->IsInstalled();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: crash_child <data folder> <mode>\n");
        return 2;
    }
    if (!SwitchCrashReportingOn(argv[1])) {
        std::fprintf(stderr, "crash_child: crash reporting did not come on\n");
        return 3;
    }
    const std::string_view mode = argv[2];
    if (mode == "none") return 0;
    if (mode == "null-write") CrashByNullWrite();
    if (mode == "two-threads") CrashOnTwoThreadsAtOnce();
    if (mode == "raw-null-write") {
        const std::string pending = std::string(argv[1]) + "/crash_reports/pending";
        std::string error;
        if (!Platform::CrashReports::CrashHandler::ForThisPlatform()->Install({pending, "raw", false}, error))
            return 3;
        CrashByNullWrite();
    }
    if (mode == "null-call") CrashByNullCall();
    if (mode == "forged-exception") CrashByForgingException();
    if (mode == "worker-exception") return ThrowFromAWorkerThread();
    if (mode == "wait-for-signal") return WaitForASignal(argv[1]);
    if (mode == "abort") CrashByAbort();
    if (mode == "exception") CrashByUncaughtException();
    if (mode == "stack-overflow") return RecurseForever(0);
    if (mode == "worker-stack-overflow") return CrashByWorkerStackOverflow();
    if (mode == "divide-by-zero") return CrashByDivisionByZero();
    if (mode == "non-fatal") return ThrowFromAComponentOnEveryFrame();
    std::fprintf(stderr, "crash_child: unknown mode\n");
    return 2;
}

#include "Platform/Backends/Web/CrashReports/WebCrashHandler.h"

#include <emscripten.h>
#include <emscripten/threading.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <vector>

#include "Platform/Services/CrashReports/Breadcrumbs.h"

namespace Platform::CrashReports {
namespace {

// A page is one process; fatal errors reach it on its main thread.
constexpr int kPageProcessId = 1;

// clang-format off
EM_JS(void, cchess_install_crash_listeners, (const char* folder, const char* version, int process), {
    var crash = Module.cchessCrash = Module.cchessCrash || {};
    crash.folder = UTF8ToString(folder);
    crash.version = UTF8ToString(version);
    if (crash.listening) return;
    crash.listening = true;
    crash.written = false;

    function two(n) { return (n < 10 ? "0" : "") + n; }
    function stamp(date) {
        var ms = date.getUTCMilliseconds();
        return "" + date.getUTCFullYear() + two(date.getUTCMonth() + 1) + two(date.getUTCDate()) + "T" +
               two(date.getUTCHours()) + two(date.getUTCMinutes()) + two(date.getUTCSeconds()) +
               (ms < 100 ? "0" : "") + two(ms) + "Z";
    }
    // (No regular expression literals here: the macro would mangle their backslashes.)
    function oneLine(text) {
        return String(text).split(String.fromCharCode(13)).join(" ").split(String.fromCharCode(10)).join(" ");
    }
    function causeOf(error) {
        if (typeof WebAssembly !== "undefined" && error instanceof WebAssembly.RuntimeError) {
            var text = String(error.message);
            return text.indexOf("abort(") === 0 || text.indexOf("Aborted(") === 0 ? "abort" : "WebAssembly trap";
        }
        return "uncaught script error";
    }
    function breadcrumbs() {
        try {
            return UTF8ToString(Module["_cchess_crash_breadcrumbs"]());
        } catch (ignored) {
            return "";  // the module is past reading its own memory
        }
    }
    // One report a run: the first fatal error is the cause, what follows is its echo.
    crash.write = function(cause, message, stack) {
        if (crash.written) return;
        crash.written = true;
        try {
            var now = new Date();
            var text = "CChess crash report\n" + "cause: " + cause + "\n" + "message: " + oneLine(message) + "\n" +
                       "time: " + now.toISOString() + "\n" + "app_version: " + oneLine(crash.version) + "\n" +
                       "process: " + process + "\n" + "thread: 1 (main)\n" + "\n" +
                       "stack:\n" + (stack || "(none)") + "\n";
            var log = breadcrumbs();
            if (log) text += "\nlog (last lines):\n" + log;
            var path = crash.folder + "/crash-" + stamp(now) + "-" + process + ".txt";
            FS.writeFile(path + ".tmp", text);
            FS.rename(path + ".tmp", path);
            if (Module.cchessPersistFiles) Module.cchessPersistFiles();
            console.warn("cchess: crash report written to " + path);
        } catch (failed) {
            console.warn("cchess: the crash report could not be written: " + failed);
        }
    };
    function described(error, fallback) {
        return {
            message: error && error.message ? error.message : fallback,
            stack: error && error.stack ? error.stack : "",
        };
    }
    window.addEventListener("error", function(event) {
        var what = described(event.error, event.message);
        crash.write(causeOf(event.error), what.message, what.stack || (event.filename + ":" + event.lineno));
    });
    window.addEventListener("unhandledrejection", function(event) {
        var what = described(event.reason, String(event.reason));
        crash.write(causeOf(event.reason), what.message, what.stack);
    });
    var previousAbort = Module.onAbort;
    Module.onAbort = function(what) {
        crash.write("abort", String(what), new Error("abort").stack);
        if (previousAbort) previousAbort(what);
    };
});
// clang-format on

struct Stamp {
    std::string file;  // 20261223T162613123Z
    std::string time;  // 2026-12-23T16:26:13.123Z
};

Stamp StampNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millisecond = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    std::array<char, 40> file{};
    std::array<char, 40> time{};
    std::snprintf(file.data(), file.size(), "%04d%02d%02dT%02d%02d%02d%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millisecond);
    std::snprintf(time.data(), time.size(), "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millisecond);
    return {file.data(), time.data()};
}

// One line per field: a line break inside a value would start a false header line.
std::string Field(const char* key, std::string value) {
    std::replace(value.begin(), value.end(), '\n', ' ');
    return std::string(key) + ": " + value + "\n";
}

// Written whole under a temporary name, then renamed: the store never sees half a report.
bool WriteFileAtomically(const std::filesystem::path& path, const std::string& text, std::string& error) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << text;
        if (!file.flush()) {
            error = "cannot write " + temporary.string();
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code renamed;
    std::filesystem::rename(temporary, path, renamed);
    if (renamed) {
        error = "cannot write " + path.string() + ": " + renamed.message();
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    return true;
}

}  // namespace

WebCrashHandler& WebCrashHandler::Instance() {
    static WebCrashHandler handler;
    return handler;
}

CrashHandler* CrashHandler::ForThisPlatform() {
    return &WebCrashHandler::Instance();
}

bool WebCrashHandler::IsInstalled() const {
    const std::lock_guard lock(mutex);
    return installed;
}

bool WebCrashHandler::Install(const CrashHandlerOptions& options, std::string& error) {
    const std::lock_guard lock(mutex);
    if (options.pendingFolder.empty()) {
        error = "the reports folder path is empty";
        return false;
    }
    // The page's listeners belong to its main thread, where the frame loop installs them.
    if (!emscripten_is_main_browser_thread()) {
        error = "the page's crash handler must be installed on the page's main thread";
        return false;
    }
    pendingFolder = options.pendingFolder.string();
    appVersion = options.appVersion;
    breadcrumbs = options.breadcrumbs;
    cchess_install_crash_listeners(pendingFolder.c_str(), appVersion.c_str(), kPageProcessId);
    installed = true;
    return true;
}

std::string WebCrashHandler::BreadcrumbText() const {
    if (breadcrumbs == nullptr) return {};
    std::vector<char> text(Breadcrumbs::CAPACITY * (Breadcrumbs::LINE_BYTES + 16));
    return breadcrumbs->CopyTo(text.data(), text.size()) > 0 ? std::string(text.data()) : std::string();
}

const char* WebCrashHandler::BreadcrumbTextForScript() {
    breadcrumbsForScript = BreadcrumbText();
    return breadcrumbsForScript.c_str();
}

bool WebCrashHandler::ReportNonFatal(const CaughtException& caught, std::string& error) {
    const std::lock_guard lock(mutex);
    if (!installed) {
        error = "the crash handler is not installed";
        return false;
    }
    const Stamp stamp = StampNow();
    const std::filesystem::path path =
        std::filesystem::path(pendingFolder) / ("crash-" + stamp.file + "-" + std::to_string(kPageProcessId) +
                                                "-" + std::to_string(++nonFatalCount) + ".txt");
    std::string text = "CChess crash report\ncause: non-fatal exception\n";
    text += Field("message", caught.message);
    text += Field("component", caught.component);
    text += Field("object", caught.object);
    text += Field("where", caught.where);
    text += Field("time", stamp.time);
    text += Field("app_version", appVersion);
    text += Field("process", std::to_string(kPageProcessId));
    text += Field("thread", emscripten_is_main_browser_thread() ? "1 (main)" : "worker");
    const std::string log = BreadcrumbText();
    if (!log.empty()) text += "\nlog (last lines):\n" + log;
    return WriteFileAtomically(path, text, error);
}

}  // namespace Platform::CrashReports

// The page's script reads the log's last lines through this at a crash.
extern "C" EMSCRIPTEN_KEEPALIVE const char* cchess_crash_breadcrumbs() {
    return Platform::CrashReports::WebCrashHandler::Instance().BreadcrumbTextForScript();
}

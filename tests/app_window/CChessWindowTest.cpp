// Starts cchess in a real X window on a virtual display and plays it with synthetic mouse clicks:
// the consent form, a level changed in the settings, a game with three moves on the board, pause,
// resume, undo, home, a clean quit; then a second start that keeps the settings. Screenshots of each
// step are written to the build folder (app_window_shots/). Skipped when no Xvfb can be started.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// A child process, stopped (SIGTERM, then SIGKILL) and reaped when the object goes.
class Child {
  public:
    Child(const std::vector<std::string>& argv, const std::string& display, const fs::path& output = {}) {
        pid = fork();
        if (pid != 0) return;
        if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
        if (!output.empty()) {
            FILE* out = std::fopen(output.c_str(), "w");
            if (out != nullptr) {
                dup2(fileno(out), STDOUT_FILENO);
                dup2(fileno(out), STDERR_FILENO);
            }
        }
        std::vector<char*> args;
        args.reserve(argv.size() + 1);
        for (const auto& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    ~Child() { Stop(); }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool Running() const { return pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0; }

    // Asks the program to quit as closing its window does (SDL turns SIGTERM into a quit event) and
    // gives its exit status, or -1 when it had to be killed.
    int Quit(double seconds = 10.0) {
        if (pid <= 0) return -1;
        kill(pid, SIGTERM);
        int status = 0;
        const auto end = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < end) {
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        Stop();
        return -1;
    }

  private:
    void Stop() {
        if (pid <= 0) return;
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
    pid_t pid = -1;
};

bool WaitFor(const std::function<bool()>& condition, double seconds) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return condition();
}

std::string RunOnDisplay(const std::string& display, const std::string& command) {
    const std::string full = fmt::format("DISPLAY={} timeout 10 {} 2>/dev/null", display, command);
    std::string out;
    if (FILE* pipe = popen(full.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        pclose(pipe);
    }
    return out;
}

struct VirtualDisplay {
    std::unique_ptr<Child> server;
    std::string name;

    // A display whose lock names a process that has ended (a server killed with its test run) is
    // free again: its lock and socket are removed, as the X server itself would.
    static bool InUse(int number) {
        const fs::path lock = fmt::format("/tmp/.X{}-lock", number);
        const fs::path socket = fmt::format("/tmp/.X11-unix/X{}", number);
        std::ifstream in(lock);
        pid_t owner = 0;
        if (in >> owner && owner > 0 && kill(owner, 0) != 0 && errno == ESRCH) {
            std::error_code ignored;
            fs::remove(lock, ignored);
            fs::remove(socket, ignored);
        }
        return fs::exists(lock) || fs::exists(socket);
    }

    void Start() {
        for (int number = 160; number < 175; ++number) {
            const std::string socket = fmt::format("/tmp/.X11-unix/X{}", number);
            if (InUse(number)) continue;
            const std::string display = fmt::format(":{}", number);
            server = std::make_unique<Child>(
                std::vector<std::string>{"Xvfb", display, "-screen", "0", "600x900x24", "-nolisten", "tcp"},
                "");
            if (WaitFor([&] { return fs::exists(socket); }, 5.0) && server->Running()) {
                name = display;
                return;
            }
            server.reset();
        }
    }
};

// The program's output: where its controls are (--report-layout) and its log.
class Output {
  public:
    explicit Output(fs::path file) : file(std::move(file)) {}

    // The last reported centre of a control.
    std::optional<std::pair<int, int>> At(const std::string& name) const {
        std::optional<std::pair<int, int>> found;
        ForEachLine([&](const std::string& line) {
            const std::string prefix = "cchess: at " + name + " ";
            if (line.rfind(prefix, 0) != 0) return;
            int x = 0, y = 0;
            if (std::sscanf(line.c_str() + prefix.size(), "%d %d", &x, &y) == 2) found = {{x, y}};
        });
        return found;
    }
    bool Contains(const std::string& part) const {
        bool found = false;
        ForEachLine([&](const std::string& line) { found = found || line.find(part) != std::string::npos; });
        return found;
    }
    int Count(const std::string& part) const {
        int count = 0;
        ForEachLine([&](const std::string& line) { count += line.find(part) != std::string::npos ? 1 : 0; });
        return count;
    }
    // The window position of a board point ("e2"), from the corners the program reports.
    std::optional<std::pair<int, int>> Square(const std::string& square) const {
        std::optional<std::pair<int, int>> found;
        ForEachLine([&](const std::string& line) {
            int x0 = 0, y0 = 0, x9 = 0, y9 = 0;
            if (std::sscanf(line.c_str(), "cchess: board a0 %d %d i9 %d %d", &x0, &y0, &x9, &y9) != 4) return;
            const int column = square[0] - 'a';
            const int row = square[1] - '0';
            found = {{x0 + (x9 - x0) * column / 8, y0 + (y9 - y0) * row / 9}};
        });
        return found;
    }

  private:
    void ForEachLine(const std::function<void(const std::string&)>& fn) const {
        std::ifstream in(file);
        std::string line;
        while (std::getline(in, line))
            fn(line);
    }
    fs::path file;
};

class Session {
  public:
    Session(const std::string& display, const fs::path& dir, const std::string& tag)
        : display(display), output(dir / (tag + "-output.txt")), shots(dir / tag) {
        program =
            std::make_unique<Child>(std::vector<std::string>{CCHESS_PATH, "--no-audio", "--report-layout",
                                                             "--screenshot-key", shots.string()},
                                    display, dir / (tag + "-output.txt"));
    }

    bool FindWindow() {
        std::istringstream ids(RunOnDisplay(display, "xdotool search --sync --name '^CChess$'"));
        ids >> window;
        if (window.empty()) return false;
        RunOnDisplay(display, fmt::format("xdotool windowfocus --sync {}", window));
        return true;
    }

    void ClickAt(std::pair<int, int> point) {
        RunOnDisplay(display, fmt::format("xdotool mousemove --window {} {} {} click 1", window, point.first,
                                          point.second));
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }

    // Clicks a control once the program has reported it.
    bool Click(const std::string& name, double seconds = 10.0) {
        if (!WaitFor([&] { return output.At(name).has_value(); }, seconds)) return false;
        ClickAt(*output.At(name));
        return true;
    }

    bool Shot(int n) {
        const fs::path path = fmt::format("{}-{}.png", shots.string(), n);
        RunOnDisplay(display, "xdotool key F12");
        return WaitFor([&] { return fs::exists(path) && fs::file_size(path) > 0; }, 10.0);
    }

    std::string display;
    Output output;
    fs::path shots;
    std::string window;
    std::unique_ptr<Child> program;
};

nlohmann::json ReadPrefs(const fs::path& dataHome) {
    std::ifstream in(dataHome / "CChess" / "prefs.json");
    if (!in) return {};
    return nlohmann::json::parse(in, nullptr, false);
}

}  // namespace

TEST(CChessWindow, APlayerConsentsChangesALevelPlaysThreeMovesAndTheSettingsAreKept) {
    if (std::system("command -v Xvfb >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "Xvfb or xdotool is not installed (scripts/setup installs them)";
    }
    VirtualDisplay display;
    display.Start();
    if (display.name.empty()) GTEST_SKIP() << "no virtual X display could be started (Xvfb failed)";

    const fs::path dir = fs::current_path() / "app_window_shots";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path dataHome = dir / "data";
    setenv("XDG_DATA_HOME", dataHome.c_str(), 1);

    {
        Session first(display.name, dir, "first");
        ASSERT_TRUE(first.FindWindow()) << "no cchess window on " << display.name;
        ASSERT_TRUE(first.Click("Consent")) << "the consent form did not open";
        ASSERT_TRUE(first.Shot(1));
        // The loading cover goes 4 s after advertising is ready.
        ASSERT_TRUE(WaitFor(
            [&] { return first.output.Contains("AdsManager: Ads SDK initialization complete."); }, 10));
        std::this_thread::sleep_for(std::chrono::milliseconds(4600));

        ASSERT_TRUE(first.Click("BtnSettings"));
        ASSERT_TRUE(first.Click("BlackPlayerType"));
        ASSERT_TRUE(first.Click("BlackPlayerType.item1")) << "the level list did not open";
        ASSERT_TRUE(WaitFor([&] { return first.output.Contains("SaveInt: [PlayerBlackType, 1]"); }, 5));
        ASSERT_TRUE(first.Shot(2));
        ASSERT_TRUE(first.Click("BtnDone"));

        ASSERT_TRUE(first.Click("BtnStart"));
        // An interstitial (none with no fill): its close control works after 3 s.
        if (WaitFor([&] { return first.output.At("Close").has_value(); }, 1)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(3300));
            first.ClickAt(*first.output.At("Close"));
        }
        ASSERT_TRUE(WaitFor([&] { return first.output.Contains("Engine OnNewGame"); }, 10));
        std::this_thread::sleep_for(std::chrono::milliseconds(500));

        int computerMoves = 0;
        // Soldiers forward: no answer of the computer in three moves can take the soldiers still to move.
        for (const char* move : {"e3e4", "g3g4", "c3c4"}) {
            const std::string from(move, 2);
            const std::string to(move + 2, 2);
            first.ClickAt(*first.output.Square(from));
            first.ClickAt(*first.output.Square(to));
            ASSERT_TRUE(WaitFor([&] { return first.output.Contains(std::string("Move: ") + move); }, 5))
                << "the board did not take " << move;
            ++computerMoves;
            ASSERT_TRUE(WaitFor([&] { return first.output.Count("OnMoveMade: Black") >= computerMoves; }, 15))
                << "the computer did not answer " << move;
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }
        ASSERT_TRUE(first.Shot(3));

        ASSERT_TRUE(first.Click("BtnPause"));
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        EXPECT_TRUE(first.output.Contains("Freeze time"));
        ASSERT_TRUE(first.Shot(4));
        ASSERT_TRUE(first.Click("BtnResume"));
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        EXPECT_TRUE(first.output.Contains("UnFreezeTime time"));

        ASSERT_TRUE(first.Click("BtnUndo"));
        EXPECT_TRUE(WaitFor([&] { return first.output.Contains("OnBtnUndoMoveTriggered"); }, 5));
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        ASSERT_TRUE(first.Shot(5));

        ASSERT_TRUE(first.Click("BtnPause"));
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        ASSERT_TRUE(first.Click("BtnHome"));
        // Leaving a running game is confirmed.
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        ASSERT_TRUE(first.Click("BtnConfirm"));
        if (WaitFor([&] { return first.output.At("Close").has_value(); }, 1)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(3300));
            first.ClickAt(*first.output.At("Close"));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        ASSERT_TRUE(first.Shot(6));
        EXPECT_EQ(first.program->Quit(), 0) << "cchess did not quit cleanly";
    }
    const nlohmann::json prefs = ReadPrefs(dataHome);
    ASSERT_TRUE(prefs.is_object()) << "no preferences were written";
    EXPECT_EQ(prefs["ints"].value("PlayerBlackType", -1), 1);

    Session second(display.name, dir, "second");
    ASSERT_TRUE(second.FindWindow());
    ASSERT_TRUE(WaitFor([&] { return second.output.Contains("LoadInt: [PlayerBlackType, 1]"); }, 10))
        << "the second start did not read the changed level";
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_FALSE(second.output.At("Consent").has_value()) << "a returning player is not asked again";
    EXPECT_TRUE(second.Shot(1));
    EXPECT_EQ(second.program->Quit(), 0);
    unsetenv("XDG_DATA_HOME");
}

// Starts cchess in a real X window on a virtual display and plays it with synthetic mouse clicks:
// the consent form, a level changed in the settings, a game with three moves on the board, pause,
// resume, undo, home, a clean quit; then a second start that keeps the settings. Screenshots of each
// step are written to the build folder (app_window_shots/). Skipped when no Xvfb can be started.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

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

#include "VirtualDisplay.h"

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
    // The game's moves so far, as the program last handed them to the engine.
    std::vector<std::string> PlayedMoves() const {
        std::vector<std::string> moves;
        ForEachLine([&](const std::string& line) {
            if (line.find("UCCI command: position") == std::string::npos) return;
            moves.clear();
            const std::size_t at = line.find(" moves ");
            if (at == std::string::npos) return;
            std::istringstream words(line.substr(at + 7));
            for (std::string move; words >> move;)
                moves.push_back(move);
        });
        return moves;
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
    Session(const VirtualDisplay& display, const fs::path& dir, const std::string& tag)
        : display(display), output(dir / (tag + "-output.txt")), shots(dir / tag) {
        program =
            std::make_unique<Child>(std::vector<std::string>{CCHESS_PATH, "--no-audio", "--report-layout",
                                                             "--screenshot-key", shots.string()},
                                    display.Name(), dir / (tag + "-output.txt"));
    }

    // A loaded machine can take longer than one search's 10 s to open the window.
    bool FindWindow() {
        for (int attempt = 0; attempt < 3 && window.empty(); ++attempt) {
            std::istringstream ids(display.Run("xdotool search --sync --name '^CChess$'"));
            ids >> window;
        }
        if (window.empty()) return false;
        display.Run(fmt::format("xdotool windowfocus --sync {}", window));
        return true;
    }

    void ClickAt(std::pair<int, int> point) {
        display.Run(
            fmt::format("xdotool mousemove --window {} {} {} click 1", window, point.first, point.second));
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
        display.Run("xdotool key F12");
        return WaitFor([&] { return fs::exists(path) && fs::file_size(path) > 0; }, 20.0);
    }

    // Presses a control until `done` holds: a press that lands while a screen is still fading in is
    // lost on a slow machine, as it would be on a phone.
    bool PressUntil(const std::string& name, const std::function<bool()>& done, double secondsEach = 3.0) {
        for (int attempt = 0; attempt < 4; ++attempt) {
            if (!Click(name)) return false;
            if (WaitFor(done, secondsEach)) return true;
        }
        return false;
    }

    // A board point pressed until the program logs `taken`.
    bool PressSquare(const std::string& square, const std::string& taken, int before) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            ClickAt(*output.Square(square));
            if (WaitFor([&] { return output.Count(taken) > before; }, 5)) return true;
        }
        return false;
    }

    // An ad is on screen from the report of its close control to the report of that control's going.
    bool AdShowing() const { return output.Count("cchess: at Close ") > output.Count("cchess: gone Close"); }

    // Waits for `next`, closing the interstitial `placement` shows first if it shows one: its close control
    // acts after a count-down of 3 s of real time and is pressed again while the ad stays.
    bool PassInterstitial(const std::string& placement, const std::string& next) {
        const std::string shown = "Show interstitial ad on " + placement;
        if (!WaitFor([&] { return output.Contains(shown) || output.Contains(next); }, 30)) return false;
        if (output.Contains(shown)) {
            if (!WaitFor([&] { return AdShowing(); }, 10)) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(3300));
            const std::string closed = "Destroy interstitial ad " + placement;
            for (int attempt = 0; attempt < 5 && !output.Contains(closed); ++attempt) {
                ClickAt(*output.At("Close"));
                WaitFor([&] { return output.Contains(closed); }, 3);
            }
            if (!output.Contains(closed)) return false;
        }
        return WaitFor([&] { return output.Contains(next); }, 20);
    }

    // A pause or end-of-game popup stops the game's time once it is fully shown, its buttons in place.
    bool PopupShown(int freezesBefore) {
        return WaitFor([&] { return output.Count("] Freeze time") > freezesBefore; }, 15);
    }

    const VirtualDisplay& display;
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
    const VirtualDisplay display(600, 900);
    if (display.Name().empty()) GTEST_SKIP() << "no virtual X display could be started (Xvfb failed)";

    const fs::path dir = fs::current_path() / "app_window_shots";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path dataHome = dir / "data";
    setenv("XDG_DATA_HOME", dataHome.c_str(), 1);

    {
        Session first(display, dir, "first");
        ASSERT_TRUE(first.FindWindow()) << "no cchess window on " << display.Name();
        ASSERT_TRUE(first.Click("Consent", 30)) << "the consent form did not open";
        ASSERT_TRUE(first.Shot(1));
        // The loading cover goes 4 s of game time after advertising is ready: longer by the clock on a
        // loaded machine, whose long frames are clamped.
        ASSERT_TRUE(WaitFor(
            [&] { return first.output.Contains("AdsManager: Ads SDK initialization complete."); }, 20));
        ASSERT_TRUE(WaitFor([&] { return first.output.Contains("cchess: gone LoadingDelayCover"); }, 30))
            << "the loading cover did not go";

        ASSERT_TRUE(first.Click("BtnSettings"));
        ASSERT_TRUE(first.PressUntil("BlackPlayerType", [&] {
            return first.output.At("BlackPlayerType.item1").has_value();
        })) << "the level list did not open";
        ASSERT_TRUE(first.Click("BlackPlayerType.item1"));
        ASSERT_TRUE(WaitFor([&] { return first.output.Contains("SaveInt: [PlayerBlackType, 1]"); }, 10));
        ASSERT_TRUE(first.Shot(2));
        ASSERT_TRUE(first.Click("BtnDone"));

        ASSERT_TRUE(first.PressUntil("BtnStart", [&] {
            return first.output.Contains("Show interstitial ad on InsMenu") ||
                   first.output.Contains("GameUIManager: OnGameInit");
        })) << "Start did not act";
        ASSERT_TRUE(first.PassInterstitial("InsMenu", "Engine OnNewGame")) << "the game did not start";

        // Three soldiers forward, each one the computer has not taken: its cannons can take one in two
        // moves (b7c7, c7c3). A soldier's step forward is always legal in the opening.
        std::vector<std::string> soldiersLeft{"e3e4", "g3g4", "c3c4", "a3a4", "i3i4"};
        for (int computerMoves = 1; computerMoves <= 3; ++computerMoves) {
            const std::vector<std::string> played = first.output.PlayedMoves();
            const auto taken = [&](const std::string& move) {
                for (std::size_t i = 1; i < played.size(); i += 2)
                    if (played[i].substr(2, 2) == move.substr(0, 2)) return true;
                return false;
            };
            std::erase_if(soldiersLeft, taken);
            ASSERT_FALSE(soldiersLeft.empty());
            const std::string move = soldiersLeft.front();
            soldiersLeft.erase(soldiersLeft.begin());
            const std::string from = move.substr(0, 2);
            const std::string fromPressed = "Clicked square: " + from;
            ASSERT_TRUE(first.PressSquare(from, fromPressed, first.output.Count(fromPressed)))
                << "the board took no press on " << from;
            ASSERT_TRUE(first.PressSquare(move.substr(2, 2), "Move: " + move, 0))
                << "the board did not take " << move;
            ASSERT_TRUE(WaitFor([&] { return first.output.Count("OnMoveMade: Black") >= computerMoves; }, 30))
                << "the computer did not answer " << move;
        }
        ASSERT_TRUE(first.Shot(3));

        int freezes = first.output.Count("] Freeze time");
        ASSERT_TRUE(first.Click("BtnPause"));
        EXPECT_TRUE(first.PopupShown(freezes)) << "the pause popup did not stop time";
        ASSERT_TRUE(first.Shot(4));
        ASSERT_TRUE(first.Click("BtnResume"));
        EXPECT_TRUE(WaitFor([&] { return first.output.Contains("UnFreezeTime time"); }, 10));
        ASSERT_TRUE(WaitFor([&] { return first.output.Contains("cchess: gone BtnResume"); }, 10));

        ASSERT_TRUE(first.Click("BtnUndo"));
        EXPECT_TRUE(WaitFor([&] { return first.output.Contains("OnBtnUndoMoveTriggered"); }, 10));
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        ASSERT_TRUE(first.Shot(5));

        freezes = first.output.Count("] Freeze time");
        ASSERT_TRUE(first.Click("BtnPause"));
        ASSERT_TRUE(first.PopupShown(freezes));
        ASSERT_TRUE(first.Click("BtnHome"));
        // Leaving a running game is confirmed.
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        ASSERT_TRUE(first.Click("BtnConfirm"));
        ASSERT_TRUE(first.PassInterstitial("InsGame", "LogEvent [game_exit_mid]"))
            << "Home did not leave the game";
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        ASSERT_TRUE(first.Shot(6));
        EXPECT_EQ(first.program->Quit(20), 0) << "cchess did not quit cleanly";
    }
    const nlohmann::json prefs = ReadPrefs(dataHome);
    ASSERT_TRUE(prefs.is_object()) << "no preferences were written";
    EXPECT_EQ(prefs["ints"].value("PlayerBlackType", -1), 1);

    Session second(display, dir, "second");
    ASSERT_TRUE(second.FindWindow());
    ASSERT_TRUE(WaitFor([&] { return second.output.Contains("LoadInt: [PlayerBlackType, 1]"); }, 20))
        << "the second start did not read the changed level";
    // A consent form would open before advertising is set up.
    ASSERT_TRUE(
        WaitFor([&] { return second.output.Contains("AdsManager: Ads SDK initialization complete."); }, 20));
    EXPECT_FALSE(second.output.At("Consent").has_value()) << "a returning player is not asked again";
    EXPECT_TRUE(second.Shot(1));
    EXPECT_EQ(second.program->Quit(20), 0);
    unsetenv("XDG_DATA_HOME");
}

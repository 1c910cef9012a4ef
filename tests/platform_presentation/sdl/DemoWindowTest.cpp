// Starts platform-demo in a real X window on a virtual display, clicks its button with a synthetic
// click and checks in screenshots that the label changed. Skipped when no Xvfb can be started.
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
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Backends/Sdl/PngFile.h"
#include "VirtualDisplay.h"

using namespace Platform;
namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// A child process, killed and reaped when the object goes.
class Child {
  public:
    Child(const std::vector<std::string>& argv, const std::string& display, int stdoutFd = -1) {
        pid = fork();
        if (pid != 0) {
            return;
        }
        if (!display.empty()) {
            setenv("DISPLAY", display.c_str(), 1);
        }
        if (stdoutFd >= 0) {
            dup2(stdoutFd, STDOUT_FILENO);
        }
        std::vector<char*> args;
        args.reserve(argv.size() + 1);
        for (const auto& a : argv) {
            args.push_back(const_cast<char*>(a.c_str()));
        }
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    ~Child() {
        if (pid <= 0) {
            return;
        }
        kill(pid, SIGTERM);
        for (int i = 0; i < 50 && waitpid(pid, nullptr, WNOHANG) == 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool Running() const { return pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0; }

  private:
    pid_t pid = -1;
};

bool WaitFor(const std::function<bool()>& condition, double seconds) {
    auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return condition();
}

long Difference(const Texture& a, const Texture& b, int x0, int y0, int w, int h) {
    long changed = 0;
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            Color32 p = a.GetPixel(x, y);
            Color32 q = b.GetPixel(x, y);
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 48) {
                ++changed;
            }
        }
    }
    return changed;
}

}  // namespace

TEST(DemoWindow, ClickingTheButtonChangesTheLabelInARealWindow) {
#ifndef PLATFORM_DEMO_PATH
    GTEST_SKIP() << "platform-demo is not built";
#else
    if (std::system("command -v Xvfb >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "Xvfb or xdotool is not installed (scripts/setup installs them)";
    }
    const VirtualDisplay display(800, 1000);
    if (display.Name().empty()) {
        GTEST_SKIP() << "no virtual X display could be started (Xvfb failed)";
    }

    fs::path dir = fs::temp_directory_path() / fmt::format("demo-window-{}", getpid());
    fs::create_directories(dir);
    fs::path output = dir / "stdout.txt";
    FILE* out = std::fopen(output.string().c_str(), "w");
    ASSERT_TRUE(out);
    std::string shots = (dir / "shot").string();
    Child demo({PLATFORM_DEMO_PATH, "--no-audio", "--screenshot-key", shots}, display.Name(), fileno(out));
    std::fclose(out);

    int buttonX = 0, buttonY = 0, labelX = 0, labelY = 0, labelW = 0, labelH = 0;
    ASSERT_TRUE(WaitFor(
        [&] {
            std::ifstream in(output);
            std::string line;
            bool button = false, label = false;
            while (std::getline(in, line)) {
                button = button ||
                         std::sscanf(line.c_str(), "platform-demo: button %d %d", &buttonX, &buttonY) == 2;
                label = label || std::sscanf(line.c_str(), "platform-demo: label %d %d %d %d", &labelX,
                                             &labelY, &labelW, &labelH) == 4;
            }
            return button && label;
        },
        15.0))
        << "the demo did not report its layout";

    std::string window = display.Run("xdotool search --sync --name 'CChess platform demo'");
    std::istringstream ids(window);
    std::string windowId;
    ids >> windowId;
    ASSERT_FALSE(windowId.empty()) << "no demo window on " << display.Name();
    display.Run(fmt::format("xdotool windowfocus --sync {}", windowId));

    auto screenshot = [&](int n) -> std::shared_ptr<Texture> {
        std::string path = fmt::format("{}-{}.png", shots, n);
        display.Run("xdotool key F12");
        if (!WaitFor([&] { return fs::exists(path); }, 10.0)) {
            return nullptr;
        }
        return PngFile::Read(path);
    };
    auto before = screenshot(1);
    ASSERT_TRUE(before) << "no screenshot before the click";

    display.Run(fmt::format("xdotool mousemove --window {} {} {} click 1", windowId, buttonX, buttonY));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    auto after = screenshot(2);
    ASSERT_TRUE(after) << "no screenshot after the click";
    ASSERT_EQ(before->Width(), after->Width());
    ASSERT_LE(labelX + labelW, before->Width());
    ASSERT_LE(labelY + labelH, before->Height());

    // "Clicks: 0" became "Clicks: 1": the label's pixels changed, the title's did not.
    EXPECT_GT(Difference(*before, *after, labelX, labelY, labelW, labelH), 20);
    EXPECT_EQ(Difference(*before, *after, 0, 0, before->Width(), 70), 0);
    EXPECT_TRUE(demo.Running());
    fs::remove_all(dir);
#endif
}

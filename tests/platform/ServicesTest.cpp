#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "Platform/Application/Application.h"
#include "Platform/Application/Screen.h"
#include "Platform/Backends/Headless/HeadlessHost.h"
#include "Platform/Backends/Headless/PosixSystem.h"
#include "Platform/Core/Event.h"
#include "Platform/Input/Input.h"
#include "Platform/Log/Log.h"
#include "Platform/Log/LogCapture.h"
#include "Platform/Runtime/Host.h"
#include "Platform/Storage/PlayerPrefs.h"
#include "Platform/Threads/WorkerThread.h"
#include "TempFolder.h"

namespace {

using Platform::LogLevel;

TEST(Event, HandlersMayChangeTheEventAndDestroyItsOwnerWhileItRuns) {
    auto owner = std::make_unique<Platform::Event<int>>();
    std::vector<std::string> calls;
    Platform::Event<int>::ListenerId second = 0;
    owner->AddListener([&](int v) {
        calls.push_back("first " + std::to_string(v));
        owner->RemoveListener(second);                              // not yet run: skipped
        owner->AddListener([&](int) { calls.push_back("late"); });  // runs from the next Invoke
    });
    second = owner->AddListener([&](int) { calls.push_back("second"); });
    owner->AddListener([&](int) {
        calls.push_back("third");
        owner.reset();  // the owner goes away in the middle of its own event
    });
    owner->AddListener([&](int) { calls.push_back("fourth"); });
    owner->Invoke(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 7", "third", "fourth"}));
    EXPECT_EQ(owner, nullptr);
}

TEST(Event, RemoveAllListeners) {
    Platform::Event<> event;
    int calls = 0;
    event.AddListener([&] { ++calls; });
    event.RemoveAllListeners();
    event.Invoke();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(event.ListenerCount(), 0u);
}

TEST(Transform, WorldPlacementThroughParents) {
    Platform::HeadlessHost host;
    auto& parent = host.Scene().CreateObject("Parent");
    auto& child = host.Scene().CreateObject("Child", parent);
    parent.transform().SetLocalPosition({10, 0, 0});
    parent.transform().SetLocalScale({2, 2, 1});
    parent.transform().SetLocalRotation(90);
    child.transform().SetLocalPosition({1, 0, 0});
    const Platform::Vector3 world = child.transform().position();
    EXPECT_NEAR(world.x, 10, 1e-5);
    EXPECT_NEAR(world.y, 2, 1e-5);
    child.transform().SetPosition({10, -4, 0});
    EXPECT_NEAR(child.transform().localPosition().x, -2, 1e-5);
    EXPECT_NEAR(child.transform().localPosition().y, 0, 1e-5);

    child.transform().SetParent(nullptr);
    EXPECT_NEAR(child.transform().position().y, -4, 1e-5);
    EXPECT_EQ(child.transform().localScale(), Platform::Vector3(2, 2, 1));
    EXPECT_THROW(parent.transform().SetParent(&parent.transform()), std::invalid_argument);
}

TEST(HeadlessHost, InjectedInputReachesTheNextFrameOnly) {
    Platform::HeadlessHost host;
    host.PressPointer({100, 200});
    host.PressKey(Platform::KeyCode::Alpha1);
    EXPECT_FALSE(Platform::Input::PointerWentDown());
    host.Step();
    EXPECT_TRUE(Platform::Input::PointerWentDown());
    EXPECT_TRUE(Platform::Input::GetKeyDown(Platform::KeyCode::Alpha1));
    EXPECT_FALSE(Platform::Input::GetKeyDown(Platform::KeyCode::Alpha2));
    EXPECT_EQ(Platform::Input::PointerPosition(), Platform::Vector2(100, 200));
    host.Step();
    EXPECT_FALSE(Platform::Input::PointerWentDown());
    EXPECT_TRUE(Platform::Input::PointerHeld());
    host.ReleasePointer({110, 200});
    host.Step();
    EXPECT_TRUE(Platform::Input::PointerWentUp());
    EXPECT_FALSE(Platform::Input::PointerHeld());
}

TEST(HeadlessHost, SeveralTouchesAndTheFirstDrivesThePointer) {
    Platform::HeadlessHost host;
    host.TouchDown(1, {10, 10});
    host.TouchDown(2, {50, 50});
    host.Step();
    ASSERT_EQ(Platform::Input::TouchCount(), 2u);
    EXPECT_EQ(Platform::Input::GetTouch(1).phase, Platform::TouchPhase::Began);
    EXPECT_TRUE(Platform::Input::PointerWentDown());
    EXPECT_EQ(Platform::Input::PointerPosition(), Platform::Vector2(10, 10));
    host.TouchUp(2, {55, 50});
    host.Step();
    EXPECT_EQ(Platform::Input::GetTouch(0).phase, Platform::TouchPhase::Stationary);
    EXPECT_EQ(Platform::Input::GetTouch(1).phase, Platform::TouchPhase::Ended);
    EXPECT_FALSE(Platform::Input::PointerWentUp());
    host.Step();
    EXPECT_EQ(Platform::Input::TouchCount(), 1u);
}

TEST(HeadlessHost, SameStepsGiveTheSameClock) {
    auto run = [] {
        Platform::HeadlessHost host;
        host.AdvanceSeconds(2.0, 1.0 / 30);
        host.Runtime().Clock().SetTimeScale(0.5f);
        host.AdvanceSeconds(1.0, 0.07);
        const auto& clock = host.Runtime().Clock();
        return std::make_tuple(clock.FrameCount(), clock.GameTicks(), clock.RealTicks());
    };
    const auto first = run();
    EXPECT_EQ(first, run());
    EXPECT_EQ(std::get<1>(first), 2'500'000);
    EXPECT_EQ(std::get<2>(first), 3'000'000);
}

// A backend that asks to quit after a few frames, to run the wall-clock loop in a test.
class CountingBackend : public Platform::HostBackend {
  public:
    void PumpEvents(Platform::Runtime&) override {}
    void Present(Platform::Runtime&) override { ++presented; }
    bool OpenUrl(const std::string&) override { return false; }
    bool QuitRequested() const override { return presented >= 3; }
    int presented = 0;
};

TEST(Host, RunsFramesOnTheWallClockUntilTheBackendQuits) {
    Platform::Runtime runtime;
    runtime.SetTargetFrameRate(200);
    CountingBackend backend;
    Platform::Host host(runtime, backend);
    const auto start = std::chrono::steady_clock::now();
    host.Run();
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(backend.presented, 3);
    EXPECT_EQ(runtime.Clock().FrameCount(), 3);
    EXPECT_GE(elapsed, std::chrono::milliseconds(10)) << "three frames at 200 per second take 15 ms";
}

TEST(Application, FactsAreSettingsAndUrlsGoThroughTheBackend) {
    Platform::HeadlessHost host;
    host.Runtime().AppInfo() = {Platform::RuntimePlatform::Android, true, false, false};
    EXPECT_EQ(Platform::Application::platform(), Platform::RuntimePlatform::Android);
    EXPECT_TRUE(Platform::Application::isMobilePlatform());
    EXPECT_FALSE(Platform::Application::isDebugBuild());
    host.Runtime().ScreenInfo().Resize(1920, 1080);
    host.Runtime().ScreenInfo().safeArea = {80, 0, 1760, 1080};
    EXPECT_EQ(Platform::Screen::width(), 1920);
    EXPECT_EQ(Platform::Screen::safeArea(), Platform::Rect(80, 0, 1760, 1080));
    EXPECT_EQ(Platform::Screen::orientation(), Platform::ScreenOrientation::LandscapeLeft);
    Platform::Application::SetTargetFrameRate(30);
    EXPECT_EQ(Platform::Application::targetFrameRate(), 30);
    Platform::Application::OpenURL("https://example.com/store");
    EXPECT_EQ(host.OpenedUrls(), (std::vector<std::string>{"https://example.com/store"}));
}

TEST(PosixSystem, UserDataFolderFollowsXdg) {
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    const std::string restore = savedXdg != nullptr ? savedXdg : "";
    setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(Platform::PosixSystem::UserDataFolder("CChess"), std::filesystem::path("/data/home/CChess"));
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    const char* home = std::getenv("HOME");
    if (home != nullptr) {
        EXPECT_EQ(Platform::PosixSystem::UserDataFolder("CChess"),
                  std::filesystem::path(home) / ".local/share/CChess");
    }
    if (savedXdg != nullptr) {
        setenv("XDG_DATA_HOME", restore.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}

TEST(Application, UserDataFolderHoldsPreferencesAndTheLog) {
    TempFolder folder;
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    const std::string restore = savedXdg != nullptr ? savedXdg : "";
    setenv("XDG_DATA_HOME", folder.Path().c_str(), 1);
    {
        Platform::HeadlessHost host;
        ASSERT_TRUE(Platform::Application::UseUserDataFolder("CChess"));
        EXPECT_EQ(Platform::Application::persistentDataPath(), folder.Path() / "CChess");
        Platform::Log::Info("hello from the app");
        Platform::PlayerPrefs::SetInt("appOpenCount", 1);
        Platform::PlayerPrefs::Save();
        Platform::Log::CloseFile();
    }
    if (savedXdg != nullptr) {
        setenv("XDG_DATA_HOME", restore.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "CChess" / "prefs.json"));
    std::ifstream in(folder.Path() / "CChess" / "log.txt");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("hello from the app"), std::string::npos);
}

TEST(Log, LinesGoToCapturesAndTheFileAndTheSwitchSilencesAll) {
    TempFolder folder;
    const auto file = folder.Path() / "log.txt";
    ASSERT_TRUE(Platform::Log::OpenFile(file));
    Platform::LogCapture log;
    Platform::Log::Info("AppCommonManager: CreateInstance");
    Platform::Log::SetEnabled(false);
    Platform::Log::Warning("dropped");
    Platform::Log::SetEnabled(true);
    Platform::Log::Error("kept");
    Platform::Log::CloseFile();
    EXPECT_EQ(log.Lines(),
              (std::vector<Platform::LogLine>{{LogLevel::Info, "AppCommonManager: CreateInstance"},
                                              {LogLevel::Error, "kept"}}));
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "[info] AppCommonManager: CreateInstance\n[error] kept\n");
}

TEST(WorkerThread, ReportsLifeAndIsJoined) {
    std::atomic<bool> release{false};
    std::atomic<int> result{0};
    Platform::WorkerThread worker([&] {
        while (!release.load())
            std::this_thread::yield();
        result = 42;
    });
    EXPECT_TRUE(worker.IsAlive());
    release = true;
    worker.Join();
    EXPECT_FALSE(worker.IsAlive());
    EXPECT_EQ(result.load(), 42);

    Platform::LogCapture log;
    worker.Start([] { throw std::runtime_error("search failed"); });
    worker.Join();
    EXPECT_FALSE(worker.IsAlive());
    EXPECT_TRUE(log.ContainsPart(LogLevel::Error, "search failed"));
}

TEST(Log, LinesFromManyThreadsArriveWhole) {
    Platform::LogCapture log;
    Platform::Log::SetStandardErrorEnabled(false);
    {
        std::vector<std::unique_ptr<Platform::WorkerThread>> workers;
        for (int t = 0; t < 4; ++t) {
            workers.push_back(std::make_unique<Platform::WorkerThread>([t] {
                for (int i = 0; i < 200; ++i)
                    Platform::Log::Info("thread " + std::to_string(t) + " line " + std::to_string(i));
            }));
        }
        while (log.Lines().size() < 800 &&
               std::any_of(workers.begin(), workers.end(), [](auto& w) { return w->IsAlive(); })) {
            std::this_thread::yield();
        }
    }
    Platform::Log::SetStandardErrorEnabled(true);
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 800u);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "thread 3 line 199"));
}

TEST(WorkerThread, DestructionWaitsForTheThread) {
    std::atomic<bool> finished{false};
    {
        Platform::WorkerThread worker([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            finished = true;
        });
    }
    EXPECT_TRUE(finished.load());
}

}  // namespace

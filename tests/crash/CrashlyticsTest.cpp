#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>

#include "OrvoFirebase/Crashlytics/Scripts/CrashlyticsInit.h"
#include "OrvoFirebase/Crashlytics/Scripts/CrashlyticsManager.h"
#include "OrvoFirebase/Crashlytics/Scripts/CrashlyticsManagerInvoker.h"
#include "Platform/Backends/Headless/HeadlessHost.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Log/Log.h"
#include "Platform/Log/LogCapture.h"
#include "TempFolder.h"

using namespace OrvoFirebase::Crashlytics;
using Platform::LogLevel;

namespace {

const char* const INITIALISING = "CrashlyticsManager: initialising crash reporting";

struct QuietLog {
    QuietLog() { Platform::Log::SetStandardErrorEnabled(false); }
    ~QuietLog() { Platform::Log::SetStandardErrorEnabled(true); }
};

struct AppRun {
    explicit AppRun(const char* settings = "{}", bool withTemplate = true) {
        if (settings) host.Runtime().Resources().RegisterText("CrashlyticsSettings", settings);
        if (withTemplate)
            host.Runtime().Resources().RegisterTemplate(CrashlyticsManager::CrashlyticsInitializerResDir,
                                                        CrashlyticsInit::Template());
    }
    size_t Initializers() { return host.Scene().FindObjectsOfType<CrashlyticsInit>().size(); }
    // Frames until `line` is logged; the check's answer comes from another thread, so this waits
    // on the wall clock between frames, for two seconds at most.
    bool StepUntilLogged(const Platform::LogCapture& log, LogLevel level, const std::string& part) {
        for (int frame = 0; frame < 400; ++frame) {
            host.Step();
            if (log.ContainsPart(level, part)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    Platform::HeadlessHost host;
};

}  // namespace

TEST(CrashlyticsManager, SettingsAndPlatformDecideWhetherTheInitializerIsMade) {
    struct Case {
        const char* settings;
        bool mobile;
        bool made;
    };
    const Case cases[] = {
        {"{}", false, true},
        {R"({"CrashlyticsEnabled": false})", false, false},
        {R"({"CrashlyticsEnabled": false})", true, false},
        {R"({"InitOnMobileOnly": true})", false, false},
        {R"({"InitOnMobileOnly": true})", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.settings) + (c.mobile ? " on a phone" : " on the desktop"));
        AppRun run(c.settings);
        run.host.Runtime().AppInfo().isMobilePlatform = c.mobile;
        Platform::LogCapture log;
        CrashlyticsManager::InitCrashlytics();
        EXPECT_EQ(log.Contains(LogLevel::Info, INITIALISING), c.made);
        EXPECT_EQ(run.Initializers(), c.made ? 1u : 0u);
        EXPECT_TRUE(log.Contains(LogLevel::Info, "CrashlyticsManager CreateInstance"));
        EXPECT_EQ(log.Lines().size(), c.made ? 2u : 1u);
        CrashlyticsManager::InitCrashlytics();  // each call makes another initializer
        EXPECT_EQ(run.Initializers(), c.made ? 2u : 0u);
    }
}

TEST(CrashlyticsManager, AMissingSettingsAssetOrTemplateIsAnError) {
    QuietLog quiet;
    {
        AppRun run(nullptr);
        Platform::LogCapture log;
        EXPECT_TRUE(CrashlyticsManager::CrashlyticsEnabled());
        EXPECT_FALSE(CrashlyticsManager::InitOnMobileOnly());
        EXPECT_TRUE(
            log.ContainsPart(LogLevel::Error, "CrashlyticsManager: no settings asset CrashlyticsSettings"));
    }
    AppRun run("{}", false);
    Platform::LogCapture log;
    CrashlyticsManager::InitCrashlytics();
    EXPECT_TRUE(log.ContainsPart(LogLevel::Error, "no template at Prefabs/CrashlyticsInitializer"));
}

TEST(CrashlyticsManager, ForceTestCrashThrowsTheRecognisableException) {
    try {
        CrashlyticsManager::ForceTestCrash();
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "This is test exception, please ignore.");
    }
}

// The initializer's check answers on the frame loop, a frame or more after its first frame; with a
// data folder it switches crash reporting on, without one it logs the unresolved dependency.
TEST(CrashlyticsInit, TheDependencyCheckAnswersOnTheFrameLoop) {
    QuietLog quiet;
    TempFolder device;
    struct Case {
        bool withDataFolder;
        LogLevel level;
        const char* line;
    };
    const Case cases[] = {
        {true, LogLevel::Info, "CrashlyticsInit: crash reporting is on"},
        {false, LogLevel::Error,
         "CrashlyticsInit: could not resolve all crash-report dependencies: UnavailableMissing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        AppRun run;
        if (c.withDataFolder) run.host.Runtime().UseDataFolder(device.Path());
        auto& invoker = run.host.Scene().CreateObject("Invoker").AddComponent<CrashlyticsManagerInvoker>();
        Platform::LogCapture log;
        invoker.Initialize();
        EXPECT_TRUE(log.Contains(LogLevel::Info, INITIALISING));
        run.host.Step();  // the initializer's first frame starts the check
        EXPECT_FALSE(log.ContainsPart(c.level, c.line));
        EXPECT_TRUE(run.StepUntilLogged(log, c.level, c.line));
        EXPECT_EQ(run.Initializers(), 1u);  // it stays in the scene
        if (c.withDataFolder) {
            EXPECT_TRUE(std::filesystem::is_directory(device.Path() / "crash_reports" / "pending"));
        }
    }
}

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>

#include "FrameworkFixture.h"
#include "OrvoFramework/Common/Components/AppCommonBehavior.h"
#include "OrvoFramework/Common/Components/AppFramerate.h"
#include "OrvoFramework/Common/Components/AppManagerInvoker.h"
#include "OrvoFramework/Common/Data/TargetFramerateEnum.h"
#include "OrvoFramework/Common/Managers/AppCommonManager.h"
#include "OrvoFramework/Common/Utils/AppUtils.h"
#include "Platform/Application/Application.h"
#include "Platform/Log/LogCapture.h"
#include "Platform/Resources/Resources.h"
#include "Platform/Storage/PlayerPrefs.h"

using namespace OrvoFramework;
using FrameworkTest::CountFrames;
using FrameworkTest::TaskRunner;
using Platform::LogLevel;

namespace {

// One cold start of the app: a runtime with the services template registered, its preferences in
// `folder` when given (so that two runs share them, as two launches on one device do).
struct AppRun {
    explicit AppRun(const std::filesystem::path* folder = nullptr, const char* settings = nullptr,
                    bool withTemplate = true) {
        if (folder) host.Runtime().UseDataFolder(*folder);
        host.Runtime().Resources().RegisterText("AppCommonData", settings ? settings : "{}");
        if (withTemplate)
            host.Runtime().Resources().RegisterTemplate("AppCommonBehavior", AppCommonBehavior::Template());
    }
    Platform::HeadlessHost host;
};

}  // namespace

TEST(AppCommonManager, CountsColdStartsAcrossRunsAndStoresTheCount) {
    FrameworkTest::TempFolder device;
    {
        AppRun first(&device.Path());
        Platform::LogCapture log;
        AppCommonManager::Initialize();
        EXPECT_EQ(AppCommonManager::AppLaunchCount(), 1);
        EXPECT_TRUE(AppCommonManager::FirstTimeAppLaunch());
        EXPECT_TRUE(log.Contains(LogLevel::Info, "PlayerPrefsUtils - SaveInt: [appOpenCount, 1]"));
        // The count is read straight from the store: no LoadInt line for it.
        EXPECT_FALSE(log.ContainsPart(LogLevel::Info, "LoadInt"));
    }
    AppRun second(&device.Path());
    AppCommonManager::Initialize();
    EXPECT_EQ(AppCommonManager::AppLaunchCount(), 2);
    EXPECT_FALSE(AppCommonManager::FirstTimeAppLaunch());
    EXPECT_EQ(Platform::PlayerPrefs::GetInt("appOpenCount"), 2);
}

TEST(AppCommonManager, ACountAtTheTopOfItsRangeStaysThere) {
    AppRun run;
    Platform::PlayerPrefs::SetInt("appOpenCount", std::numeric_limits<int32_t>::max());
    AppCommonManager::Initialize();
    EXPECT_EQ(AppCommonManager::AppLaunchCount(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(Platform::PlayerPrefs::GetInt("appOpenCount"), std::numeric_limits<int32_t>::max());
}

TEST(AppCommonManager, MakesOneServicesObjectHoweverItIsReached) {
    AppRun run;
    Platform::LogCapture log;
    AppCommonManager::Initialize();
    AppCommonManager::Initialize();
    run.host.Scene().CreateObject("Invoker").AddComponent<AppManagerInvoker>();
    EXPECT_EQ(AppCommonManager::AppLaunchCount(), 1);  // Instance does not make another either
    run.host.Step();

    int creations = 0;
    for (const auto& line : log.Lines())
        creations += line.text == "AppCommonManager: CreateInstance";
    EXPECT_EQ(creations, 1);
    EXPECT_EQ(run.host.Scene().FindObjectsOfType<AppCommonBehavior>().size(), 1u);
    EXPECT_NE(run.host.Scene().Find("AppCommonBehavior"), nullptr);  // the template's own name
}

TEST(AppCommonManager, FreshStartHoldsUntilTurnedOff) {
    AppRun run;
    auto& invoker = run.host.Scene().CreateObject("Invoker").AddComponent<AppManagerInvoker>();
    EXPECT_TRUE(AppCommonManager::FreshStart());
    run.host.StepFrames(3);
    EXPECT_TRUE(AppCommonManager::FreshStart());
    invoker.TurnOffFreshStart();
    EXPECT_FALSE(AppCommonManager::FreshStart());
}

TEST(AppCommonManager, ServicesObjectAndItsTasksSurviveASceneLoad) {
    AppRun run;
    AppCommonManager::Initialize();
    int frames = 0;
    Platform::TaskHandle task = AppCommonManager::RunCoroutine(CountFrames(&frames));
    EXPECT_EQ(frames, 1);
    run.host.Runtime().LoadScene("Next", [](Platform::Scene& scene) { scene.CreateObject("Other"); });
    run.host.StepFrames(2);
    EXPECT_TRUE(task.IsRunning());
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(AppCommonManager::AppLaunchCount(), 1);
}

TEST(AppCommonManager, WithoutTheTemplateAnswersDefaultsAndRunsNothing) {
    FrameworkTest::QuietLog quiet;
    AppRun run(nullptr, nullptr, /*withTemplate=*/false);
    Platform::LogCapture log;
    AppCommonManager::Initialize();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Error: AppCommonBehavior prefab not found!"));
    EXPECT_EQ(AppCommonManager::AppLaunchCount(), 0);
    EXPECT_FALSE(AppCommonManager::FirstTimeAppLaunch());
    EXPECT_TRUE(AppCommonManager::FreshStart());
    int frames = 0;
    EXPECT_FALSE(AppCommonManager::RunCoroutine(CountFrames(&frames)).IsRunning());
    EXPECT_EQ(frames, 0);
    AppCommonManager::FreshStartOff();
    EXPECT_FALSE(AppCommonManager::FreshStart());
}

TEST(AppCommonBehavior, AppliesTheFrameRateOfItsSettingsOnTheFirstFrame) {
    AppRun run(nullptr, R"({"targetFramerate": "FPS_30", "AppIdAndroid": "com.orvo.cchess"})");
    Platform::Application::SetTargetFrameRate(144);
    bool started = false;
    AppCommonManager::Initialize();
    Platform::GameObject* services = run.host.Scene().Find("AppCommonBehavior");
    ASSERT_NE(services, nullptr);
    auto* behavior = services->GetComponent<AppCommonBehavior>();
    behavior->OnStart.AddListener([&] { started = true; });
    EXPECT_EQ(behavior->appCommonData->AppIdAndroid, "com.orvo.cchess");
    EXPECT_EQ(Platform::Application::targetFrameRate(), 144);  // not before its first frame

    Platform::LogCapture log;
    run.host.Step();
    EXPECT_EQ(Platform::Application::targetFrameRate(), 30);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "AppCommonBehavior: Target frame rate: 30"));
    EXPECT_TRUE(started);
}

TEST(AppUtils, SetAppFramerateChangesTheRateOnlyForFixedChoices) {
    struct Case {
        TargetFramerateEnum choice;
        int expected;
    };
    const Case cases[] = {
        {TargetFramerateEnum::FPS_30, 30},
        {TargetFramerateEnum::FPS_60, 60},
        {TargetFramerateEnum::NOT_FIXED, 144},
        {static_cast<TargetFramerateEnum>(7), 144},
    };
    Platform::HeadlessHost host;
    for (const Case& c : cases) {
        Platform::Application::SetTargetFrameRate(144);
        AppUtils::SetAppFramerate(c.choice);
        EXPECT_EQ(Platform::Application::targetFrameRate(), c.expected) << static_cast<int>(c.choice);
    }
}

TEST(AppFramerate, AppliesItsRateOnTheFirstFrameAndLogsIt) {
    Platform::HeadlessHost host;
    Platform::Application::SetTargetFrameRate(60);
    host.Scene().CreateObject("Rate").AddComponent<AppFramerate>().targetFramerate =
        TargetFramerateEnum::FPS_30;
    Platform::LogCapture log;
    host.Step();
    EXPECT_EQ(Platform::Application::targetFrameRate(), 30);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "AppFramerate: Target frame rate: 30"));
}

TEST(AppCommonData, ReadsItsSettingsAndRefusesAFrameRateItCannotName) {
    struct Case {
        const char* json;
        bool loads;
        TargetFramerateEnum rate;
    };
    const Case cases[] = {
        {R"({})", true, TargetFramerateEnum::FPS_60},
        {R"({"targetFramerate": "NOT_FIXED"})", true, TargetFramerateEnum::NOT_FIXED},
        {R"({"targetFramerate": 1})", true, TargetFramerateEnum::FPS_30},
        {R"({"targetFramerate": "FPS_120"})", false, TargetFramerateEnum::FPS_60},
        {R"({"targetFramerate": 1.5})", false, TargetFramerateEnum::FPS_60},
        {R"({"targetFramerate": 1e300})", false, TargetFramerateEnum::FPS_60},
        {R"({"targetFramerate": 9999999999})", false, TargetFramerateEnum::FPS_60},
        {R"({"AppIdIOS": 5})", false, TargetFramerateEnum::FPS_60},
    };
    FrameworkTest::QuietLog quiet;
    for (const Case& c : cases) {
        Platform::HeadlessHost host;
        host.Runtime().Resources().RegisterText("AppCommonData", c.json);
        Platform::LogCapture log;
        auto data = Platform::Resources::LoadSettings<AppCommonData>("AppCommonData");
        EXPECT_EQ(data != nullptr, c.loads) << c.json;
        if (data) {
            EXPECT_EQ(data->targetFramerate, c.rate) << c.json;
            EXPECT_EQ(data->DeveloperIdAndroid, "Orvo+Games") << c.json;
        } else {
            EXPECT_TRUE(log.ContainsPart(LogLevel::Error, "AppCommonData")) << c.json;
        }
    }
}

#include <gtest/gtest.h>

#include "FrameworkFixture.h"
#include "OrvoFramework/Common/Components/SoundStateManager.h"
#include "OrvoFramework/Common/Utils/CoroutineUtils.h"
#include "OrvoFramework/Common/Utils/LogUtils.h"
#include "OrvoFramework/Common/Utils/ResourceUtils.h"
#include "Platform/Audio/AudioListener.h"
#include "Platform/Graphics/Sprite.h"
#include "Platform/Graphics/Texture.h"
#include "Platform/Log/LogCapture.h"
#include "Platform/Runtime/Time.h"
#include "Platform/Storage/PlayerPrefs.h"

using namespace OrvoFramework;
using FrameworkTest::TaskRunner;
using Platform::LogLevel;

TEST(LogUtils, WritesTaggedLinesAtTheirLevels) {
    struct Case {
        std::function<void()> call;
        LogLevel level;
        const char* line;
    };
    const Case cases[] = {
        {[] { LogUtils::Log("plain"); }, LogLevel::Info, "plain"},
        {[] { LogUtils::Log("Tag", "message"); }, LogLevel::Info, "Tag: message"},
        {[] { LogUtils::Warning("Tag", "careful"); }, LogLevel::Warning, "Tag: careful"},
        {[] { LogUtils::Warning("careful"); }, LogLevel::Warning, "careful"},
        {[] { LogUtils::Warning(static_cast<const char*>(nullptr)); }, LogLevel::Warning, ""},
    };
    FrameworkTest::QuietLog quiet;
    for (const Case& c : cases) {
        Platform::LogCapture log;
        c.call();
        ASSERT_EQ(log.Lines().size(), 1u) << c.line;
        EXPECT_EQ(log.Lines()[0], (Platform::LogLine{c.level, c.line}));
    }
}

TEST(LogUtils, EnableLogSwitchesTheWholeLog) {
    Platform::LogCapture log;
    LogUtils::EnableLog(false);
    LogUtils::Log("Tag", "dropped");
    LogUtils::EnableLog(true);
    LogUtils::Log("Tag", "kept");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "Tag: kept");
}

TEST(ResourceUtils, CreatesANamedCopyUnderItsParentOrAtTheOrigin) {
    Platform::HeadlessHost host;
    host.Runtime().Resources().RegisterTemplate("Prefabs/Marker",
                                                {"Marker", [](Platform::GameObject& object) {
                                                     object.transform().SetLocalPosition({2, 3, 0});
                                                 }});
    auto& parent = host.Scene().CreateObject("Parent");
    parent.transform().SetLocalPosition({10, 0, 0});

    Platform::GameObject* under =
        ResourceUtils::CreateObjectFromPrefab("Prefabs/Marker", &parent.transform());
    ASSERT_NE(under, nullptr);
    EXPECT_EQ(under->name(), "Marker");
    EXPECT_EQ(under->transform().parent(), &parent.transform());
    EXPECT_EQ(under->transform().position(), (Platform::Vector3{12, 3, 0}));

    Platform::GameObject* free = ResourceUtils::CreateObjectFromPrefab("Prefabs/Marker");
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(free->transform().parent(), nullptr);
    EXPECT_EQ(free->transform().position(), (Platform::Vector3{0, 0, 0}));
}

TEST(ResourceUtils, ReportsAPathWithoutATemplate) {
    Platform::HeadlessHost host;
    host.Runtime().Resources().RegisterSprite("Images/Board",
                                              Platform::Sprite::Create(Platform::Texture::Create(4, 4), 4));
    FrameworkTest::QuietLog quiet;
    for (const char* path : {"Prefabs/Missing", "Images/Board"}) {
        Platform::LogCapture log;
        EXPECT_EQ(ResourceUtils::CreateObjectFromPrefab(path), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("Error: ") + path + " prefab not found!"));
    }
    EXPECT_EQ(host.Scene().ObjectCount(), 0u);
}

namespace {

Platform::Task WaitFramesThenMark(int frames, bool* done) {
    co_await CoroutineUtils::WaitForFrames(frames);
    *done = true;
}

Platform::Task WaitTouchThenMark(bool* done) {
    co_await CoroutineUtils::WaitForTouch();
    *done = true;
}

Platform::Task WaitSecondsThenMark(float seconds, bool* done) {
    co_await CoroutineUtils::WaitForSeconds(seconds);
    *done = true;
}

// Starts a touch wait in its Update, the frame a press arrives.
class TouchWaiter : public Platform::Component {
  public:
    bool done = false;
    bool startedWait = false;

  protected:
    void Update() override {
        if (startedWait) return;
        startedWait = true;
        StartCoroutine(WaitTouchThenMark(&done));
    }
};

}  // namespace

TEST(CoroutineUtils, WaitForFramesCountsFramesAndZeroDoesNotYield) {
    Platform::HeadlessHost host;
    auto& runner = host.Scene().CreateObject("Runner").AddComponent<TaskRunner>();
    bool none = false;
    bool three = false;
    runner.StartCoroutine(WaitFramesThenMark(0, &none));
    runner.StartCoroutine(WaitFramesThenMark(3, &three));
    EXPECT_TRUE(none);
    host.StepFrames(2);
    EXPECT_FALSE(three);
    host.Step();
    EXPECT_TRUE(three);
}

TEST(CoroutineUtils, WaitForTouchEndsInTheFrameOfThePress) {
    Platform::HeadlessHost host;
    auto& runner = host.Scene().CreateObject("Runner").AddComponent<TaskRunner>();
    bool touched = false;
    runner.StartCoroutine(WaitTouchThenMark(&touched));
    host.StepFrames(3);
    EXPECT_FALSE(touched);
    host.PressPointer({10, 10});
    host.Step();
    EXPECT_TRUE(touched);

    // A wait that begins in the frame of a press ends at once.
    host.ReleasePointer({10, 10});
    host.Step();
    auto& waiter = host.Scene().CreateObject("Waiter").AddComponent<TouchWaiter>();
    host.PressPointer({10, 10});
    host.Step();
    EXPECT_TRUE(waiter.startedWait);
    EXPECT_TRUE(waiter.done);
}

TEST(CoroutineUtils, WaitForSecondsStandsStillAtTimeScaleZero) {
    Platform::HeadlessHost host;
    auto& runner = host.Scene().CreateObject("Runner").AddComponent<TaskRunner>();
    bool done = false;
    runner.StartCoroutine(WaitSecondsThenMark(0.5f, &done));
    Platform::Time::SetTimeScale(0);
    host.AdvanceSeconds(2.0);
    EXPECT_FALSE(done);
    Platform::Time::SetTimeScale(1);
    host.AdvanceSeconds(0.5);
    EXPECT_TRUE(done);
}

TEST(SoundStateManager, LoadsAppliesAndStoresTheSoundSwitch) {
    Platform::HeadlessHost host;
    Platform::AudioListener::SetVolume(0.5f);
    auto& sound = host.Scene().CreateObject("Sound").AddComponent<SoundStateManager>();
    std::vector<bool> loaded, changed;
    sound.OnSoundStateLoaded.AddListener([&](bool on) { loaded.push_back(on); });
    sound.OnSoundStateChanged.AddListener([&](bool on) { changed.push_back(on); });
    EXPECT_TRUE(sound.soundEnabled);  // absent key: on
    host.Step();
    EXPECT_EQ(loaded, std::vector<bool>{true});
    EXPECT_EQ(Platform::AudioListener::GetVolume(), 1.0f);

    Platform::LogCapture log;
    sound.SetSoundState(false);
    EXPECT_EQ(changed, std::vector<bool>{false});
    EXPECT_EQ(Platform::AudioListener::GetVolume(), 0.0f);
    EXPECT_EQ(Platform::PlayerPrefs::GetInt("sound_enabled", 7), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "PlayerPrefsUtils - SaveInt: [sound_enabled, 0]"));

    // The next scene's manager starts from what was stored.
    auto& next = host.Scene().CreateObject("Sound2").AddComponent<SoundStateManager>();
    EXPECT_FALSE(next.soundEnabled);
}

// A frame is drawn only when it shows something new, and between frames with nothing due the host
// may sleep until the runtime's next wake-up.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "Platform/Animation/Animator.h"
#include "Platform/Animation/AnimatorController.h"
#include "Platform/Backends/Headless/HeadlessHost.h"
#include "Platform/Core/Transform.h"
#include "Platform/Graphics/Camera.h"
#include "Platform/Graphics/Sprite.h"
#include "Platform/Graphics/SpriteRenderer.h"
#include "Platform/Graphics/Texture.h"
#include "Platform/Runtime/Host.h"
#include "Platform/Runtime/Time.h"
#include "Platform/Tasks/WaitForNextFrame.h"
#include "Platform/Tasks/WaitForSeconds.h"
#include "Platform/Tasks/WaitForSecondsRealtime.h"
#include "Platform/Tweens/Tweens.h"
#include "Platform/UI/Text.h"
#include "UiFixture.h"

namespace {

using Platform::Color;
using Platform::Vector3;
namespace UI = Platform::UI;

// A canvas with a label and an image, and a world sprite: the kinds of things a change can touch.
class DrawOnChange : public testing::Test {
  protected:
    DrawOnChange() {
        auto& label = ui.Node("Label", ui.CanvasObject(), {0, 300}, {600, 100}, false);
        text = &label.gameObject().AddComponent<UI::Text>();
        text->SetText("10:00");
        image = ui.Node("Image", ui.CanvasObject(), {0, -300}, {200, 200}).gameObject().GetComponent<UI::Image>();
        auto& cameraObject = ui.host.Scene().CreateObject("Main Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.AddComponent<Platform::Camera>().orthographicSize = 5;
        auto& piece = ui.host.Scene().CreateObject("Piece");
        sprite = &piece.AddComponent<Platform::SpriteRenderer>();
        sprite->sprite = Platform::Sprite::Create(Platform::Texture::Create(16, 16, {200, 40, 40, 255}), 16);
        ui.host.Step();
    }

    Platform::HeadlessHost& Host() { return ui.host; }
    Platform::Runtime& Runtime() { return ui.host.Runtime(); }

    // Frames drawn over `frames` more frames.
    int DrawnOver(int frames) {
        const int before = Host().PresentedFrames();
        Host().StepFrames(frames);
        return Host().PresentedFrames() - before;
    }

    UiFixture ui;
    UI::Text* text = nullptr;
    UI::Image* image = nullptr;
    Platform::SpriteRenderer* sprite = nullptr;
};

TEST_F(DrawOnChange, AnIdleSceneIsDrawnOnceAndHasNoFrameDue) {
    EXPECT_EQ(Host().PresentedFrames(), 1);
    EXPECT_EQ(DrawnOver(120), 0);
    EXPECT_EQ(Runtime().SecondsUntilFrameDue(), std::nullopt);
    // The desktop host sleeps its longest between two frames then.
    EXPECT_DOUBLE_EQ(Platform::Host::SleepAfterFrame(Runtime(), 1.0 / 60.0), Platform::Host::LongestSleepSeconds);
}

// Each visible change draws exactly one frame; the frames after it draw nothing again.
TEST_F(DrawOnChange, AChangeDrawsOneFrame) {
    const std::vector<std::pair<std::string, std::function<void()>>> changes{
        {"a text", [&] { text->SetText("09:59"); }},
        {"a text's colour", [&] { text->color = Color{1, 0, 0, 1}; }},
        {"an image's tint", [&] { image->color.a = 0.5f; }},
        {"a sprite", [&] { sprite->sprite = Platform::Sprite::Create(Platform::Texture::Create(16, 16), 16); }},
        {"a sprite's pixels", [&] { std::const_pointer_cast<Platform::Texture>(sprite->sprite->GetTexture())->SetPixel(3, 3, {0, 0, 255, 255}); }},
        {"a sprite's mirror", [&] { sprite->flipX = true; }},
        {"an object's place", [&] { sprite->transform().SetPosition({0.5f, 0, 0}); }},
        {"an object switched off", [&] { image->gameObject().SetActive(false); }},
        {"the screen's size", [&] { Runtime().ScreenInfo().Resize(960, 540); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        EXPECT_EQ(DrawnOver(1), 1) << what;
        EXPECT_EQ(DrawnOver(30), 0) << what;
    }
    // Setting what is already shown is no change.
    text->SetText(text->text());
    EXPECT_EQ(DrawnOver(1), 0);
}

TEST_F(DrawOnChange, SomethingMovingIsDrawnEveryFrameUntilItStops) {
    Platform::Tweens::Move(sprite->transform(), Vector3{2, 0, 0}, 0.5f);
    EXPECT_EQ(Runtime().SecondsUntilFrameDue(), 0.0);
    // 30 frames of 1/60 s: the slide's last frame lands on its end.
    EXPECT_EQ(DrawnOver(31), 30);
    EXPECT_EQ(DrawnOver(30), 0);
    EXPECT_EQ(Runtime().SecondsUntilFrameDue(), std::nullopt);

    // A game-time tween frozen at time scale 0 waits for something else.
    Platform::Tweens::Move(sprite->transform(), Vector3{0, 0, 0}, 0.5f);
    Platform::Time::SetTimeScale(0.0f);
    Host().Step();
    EXPECT_EQ(Runtime().SecondsUntilFrameDue(), std::nullopt);
    EXPECT_EQ(DrawnOver(10), 0);
    Platform::Time::SetTimeScale(1.0f);
    EXPECT_EQ(Runtime().SecondsUntilFrameDue(), 0.0);
    EXPECT_EQ(DrawnOver(10), 10);
}

TEST_F(DrawOnChange, AnAnimationKeepsFramesComingWhileItPlays) {
    auto controller = std::make_shared<Platform::AnimatorController>();
    Platform::AnimationState show;
    show.name = "Show";
    Platform::AnimationTrack track;
    track.property = Platform::AnimatedProperty::GraphicAlpha;
    track.duration = 0.25f;
    track.from = {0, 0, 0};
    track.hasFrom = true;
    track.to = {1, 0, 0};
    show.Add(track);
    controller->AddState(show);
    auto& animator = image->gameObject().AddComponent<Platform::Animator>();
    animator.controller = controller;
    animator.Play("Show");
    Host().Step();
    int frames = 0;
    while (Runtime().SecondsUntilFrameDue() == 0.0 && frames < 100) {
        Host().Step();
        ++frames;
    }
    // 0.25 s at 60 frames a second, and the state's end.
    EXPECT_GE(frames, 14);
    EXPECT_LE(frames, 16);
    EXPECT_EQ(Runtime().SecondsUntilFrameDue(), std::nullopt);
    EXPECT_EQ(DrawnOver(10), 0);
}

// What a waiting task, a request and posted work make of the next frame's due time.
class WakeUps : public testing::Test {
  protected:
    struct Waiter : Platform::Component {};

    static Platform::Task WaitGame(double seconds) { co_await Platform::WaitForSeconds{static_cast<float>(seconds)}; }
    static Platform::Task WaitReal(double seconds) {
        co_await Platform::WaitForSecondsRealtime{static_cast<float>(seconds)};
    }
    static Platform::Task EveryFrame() {
        while (true)
            co_await Platform::WaitForNextFrame{};
    }

    WakeUps() { host.Step(); }
    Waiter& NewWaiter() { return host.Scene().CreateObject("Waiter").AddComponent<Waiter>(); }
    std::optional<double> Due() { return host.Runtime().SecondsUntilFrameDue(); }

    Platform::HeadlessHost host;
};

TEST_F(WakeUps, TimedWaitsWakeTheLoopWhenTheyEnd) {
    auto& waiter = NewWaiter();
    host.Step();  // its Start
    waiter.StartCoroutine(WaitGame(1.0));
    ASSERT_TRUE(Due().has_value());
    EXPECT_NEAR(*Due(), 1.0, 1e-6);
    host.AdvanceSeconds(0.25);
    EXPECT_NEAR(*Due(), 0.75, 1e-6);
    // Game time at twice the speed ends the wait in half the real time; at 0 never.
    Platform::Time::SetTimeScale(2.0f);
    EXPECT_NEAR(*Due(), 0.375, 1e-6);
    Platform::Time::SetTimeScale(0.0f);
    EXPECT_EQ(Due(), std::nullopt);
    Platform::Time::SetTimeScale(1.0f);

    // The earliest of several waits counts; a real-time wait does not care for the time scale.
    waiter.StartCoroutine(WaitReal(0.5));
    Platform::Time::SetTimeScale(0.0f);
    EXPECT_NEAR(*Due(), 0.5, 1e-6);
    Platform::Time::SetTimeScale(1.0f);
    EXPECT_NEAR(*Due(), 0.5, 1e-6);

    // A frame exactly at the wake-up resumes the task (both end here).
    host.Step(0.75);
    EXPECT_EQ(Due(), std::nullopt);
}

TEST_F(WakeUps, RequestsPostedWorkInputAndFrameWaitsAreDueAtOnce) {
    host.Runtime().RequestFrameAfter(0.3);
    EXPECT_NEAR(*Due(), 0.3, 1e-6);
    host.Step(0.1);
    EXPECT_NEAR(*Due(), 0.2, 1e-6);
    host.Step(0.2);
    EXPECT_EQ(Due(), std::nullopt) << "a request is forgotten once its frame has run";

    host.Runtime().MainThread()->Post([] {});
    EXPECT_EQ(Due(), 0.0);
    host.Step();
    EXPECT_EQ(Due(), std::nullopt);

    host.PressPointer({10, 10});
    host.Step();
    EXPECT_EQ(Due(), 0.0) << "a held pointer";
    host.ReleasePointer({10, 10});
    host.Step();
    EXPECT_EQ(Due(), 0.0) << "the frame after a release";
    host.Step();
    EXPECT_EQ(Due(), std::nullopt);

    NewWaiter();
    EXPECT_EQ(Due(), 0.0) << "a component waiting for its Start";
    host.Step();
    EXPECT_EQ(Due(), std::nullopt);

    auto task = NewWaiter().StartCoroutine(EveryFrame());
    EXPECT_EQ(Due(), 0.0);
    host.StepFrames(3);
    EXPECT_EQ(Due(), 0.0);
    task.Stop();
    EXPECT_EQ(Due(), std::nullopt);
}

TEST(HostSleep, KeepsToTheFrameRateWhileWorkIsDueAndSleepsUntilTheWakeUpOtherwise) {
    Platform::HeadlessHost host;
    host.Step();
    const double frame = 1.0 / 60.0;
    host.Runtime().RequestFrameAfter(0.0);
    EXPECT_DOUBLE_EQ(Platform::Host::SleepAfterFrame(host.Runtime(), frame), frame);
    host.Step();
    host.Runtime().RequestFrameAfter(0.4);
    EXPECT_NEAR(Platform::Host::SleepAfterFrame(host.Runtime(), frame), 0.4, 1e-6);
    host.Runtime().RequestFrameAfter(0.001);
    EXPECT_DOUBLE_EQ(Platform::Host::SleepAfterFrame(host.Runtime(), frame), frame) << "never above the frame rate";
}

}  // namespace

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Platform/Backends/Headless/HeadlessHost.h"
#include "Platform/Core/Component.h"
#include "Platform/Runtime/Time.h"
#include "Platform/Tweens/Easing.h"
#include "Platform/Tweens/Tweens.h"

namespace {

using Platform::Ease;
using Platform::Easing;
using Platform::HeadlessHost;
using Platform::LoopType;
using Platform::Tweens;
using Platform::Vector3;

struct EaseCase {
    Ease ease;
    float atQuarter;
    float atHalf;
};

// Values of the Penner curves worked out by hand from their formulas.
const EaseCase easeCases[] = {
    {Ease::Linear, 0.25f, 0.5f},
    {Ease::InQuad, 0.0625f, 0.25f},
    {Ease::OutQuad, 0.4375f, 0.75f},
    {Ease::InOutQuad, 0.125f, 0.5f},
    {Ease::InCubic, 0.015625f, 0.125f},
    {Ease::OutCubic, 0.578125f, 0.875f},
    {Ease::InOutCubic, 0.0625f, 0.5f},
    {Ease::InQuart, 0.00390625f, 0.0625f},
    {Ease::OutQuart, 0.68359375f, 0.9375f},
    {Ease::InQuint, 0.0009765625f, 0.03125f},
    {Ease::OutQuint, 0.7626953f, 0.96875f},
    {Ease::InOutQuint, 0.015625f, 0.5f},
    {Ease::InSine, 0.0761205f, 0.2928932f},
    {Ease::OutSine, 0.3826834f, 0.7071068f},
    {Ease::InOutSine, 0.1464466f, 0.5f},
    {Ease::InExpo, 0.0055243f, 0.03125f},
    {Ease::OutExpo, 0.8232233f, 0.96875f},
    {Ease::InOutExpo, 0.015625f, 0.5f},
    {Ease::InCirc, 0.0317542f, 0.1339746f},
    {Ease::OutCirc, 0.6614378f, 0.8660254f},
    {Ease::InBack, -0.0641366f, -0.0876975f},
    {Ease::OutBack, 0.8174097f, 1.0876975f},
    {Ease::InElastic, -0.0055243f, -0.015625f},
    {Ease::OutElastic, 0.9116117f, 1.015625f},
    {Ease::InBounce, 0.02734375f, 0.234375f},
    {Ease::OutBounce, 0.4726563f, 0.765625f},
    {Ease::InOutBounce, 0.1171875f, 0.5f},
    {Ease::Unset, 0.4375f, 0.75f},
};

TEST(Easing, CurvesAtChosenPoints) {
    for (const EaseCase& c : easeCases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_FLOAT_EQ(Easing::Evaluate(c.ease, 0.0f), 0.0f);
        EXPECT_FLOAT_EQ(Easing::Evaluate(c.ease, 1.0f), 1.0f);
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.5f), c.atHalf, 1e-5);
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.25f), c.atQuarter, 1e-5);
    }
}

class TweenTest : public ::testing::Test {
  protected:
    HeadlessHost host;
    float value = 0.0f;

    Platform::Tween ValueTo(float end, float seconds) {
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, seconds);
    }
};

TEST_F(TweenTest, PlainValueFollowsItsCurveAndCompletesOnceExactlyAtItsEnd) {
    int completions = 0;
    auto tween = ValueTo(10.0f, 1.0f).SetEase(Ease::InQuad).OnComplete([&] { ++completions; });
    std::vector<float> seen;
    for (int i = 0; i < 5; ++i) {
        host.Step(0.25);
        seen.push_back(value);
    }
    EXPECT_EQ(seen, (std::vector<float>{0.625f, 2.5f, 5.625f, 10.0f, 10.0f}));
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsTakenWhenItBegins) {
    ValueTo(10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    host.Step(0.25);
    value = 6.0f;  // moved by someone else during the delay
    host.Step(0.25);
    EXPECT_FLOAT_EQ(value, 6.0f);
    host.Step(0.5);
    EXPECT_FLOAT_EQ(value, 8.0f);
}

TEST_F(TweenTest, YoyoForeverGoesBackAndForthAndNeverCompletes) {
    auto tween = ValueTo(1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    std::vector<float> seen;
    for (int i = 0; i < 10; ++i) {
        host.Step(0.5);
        seen.push_back(value);
    }
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 1, 0.5f, 0, 0.5f, 1, 0.5f, 0, 0.5f, 1}));
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FLOAT_EQ(tween.Duration(), -1.0f);
}

TEST_F(TweenTest, FiniteLoopsEndWhereTheirLastLoopEnds) {
    struct Case {
        int loops;
        LoopType type;
        float end;
    };
    for (const Case c :
         {Case{2, LoopType::Yoyo, 0.0f}, Case{3, LoopType::Yoyo, 1.0f}, Case{2, LoopType::Restart, 1.0f}}) {
        value = 0.0f;
        int completions = 0;
        ValueTo(1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
            ++completions;
        });
        host.AdvanceSeconds(c.loops - 0.5, 0.25);
        EXPECT_EQ(completions, 0);
        host.AdvanceSeconds(1.0, 0.25);
        EXPECT_FLOAT_EQ(value, c.end) << c.loops;
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenTest, SequenceAppendJoinInsertAndIntervals) {
    float a = 0.0f;
    float b = 0.0f;
    std::vector<double> calls;
    auto linear = [](float& field, float end, float seconds) {
        return Tweens::To([&field] { return field; }, [&field](float v) { field = v; }, end, seconds)
            .SetEase(Ease::Linear);
    };
    auto sequence = Tweens::MakeSequence();
    sequence
        .Append(linear(a, 1.0f, 1.0f))  // a: 0 .. 1 s
        .Join(linear(b, 1.0f, 0.5f))    // b: 0 .. 0.5 s
        .AppendInterval(0.5f)           // pause until 1.5 s
        .Append(linear(a, 0.0f, 1.0f))  // a back: 1.5 .. 2.5 s
        .InsertCallback(0.25f, [&] { calls.push_back(Platform::Time::GameTime()); })
        .PrependInterval(0.5f)  // everything half a second later
        .OnComplete([&] { calls.push_back(Platform::Time::GameTime()); });
    EXPECT_FLOAT_EQ(sequence.Duration(), 3.0f);

    host.Step(0.5);
    EXPECT_EQ(a, 0.0f);
    host.Step(0.25);
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_EQ(calls, (std::vector<double>{0.75}));
    host.Step(0.75);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    host.Step(0.5);
    EXPECT_FLOAT_EQ(a, 1.0f) << "the interval holds";
    host.Step(0.5);
    EXPECT_FLOAT_EQ(a, 0.5f);
    host.Step(0.5);
    EXPECT_FLOAT_EQ(a, 0.0f);
    EXPECT_EQ(calls, (std::vector<double>{0.75, 3.0}));
    EXPECT_TRUE(sequence.IsComplete());
}

TEST_F(TweenTest, YoyoSequencePlaysItsChildrenBackwards) {
    float a = 0.0f;
    float b = 0.0f;
    auto sequence = Tweens::MakeSequence();
    sequence.Append(Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0f).SetEase(Ease::Linear))
        .Append(Tweens::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 1.0f).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Yoyo);
    std::vector<std::pair<float, float>> seen;
    for (int i = 0; i < 8; ++i) {
        host.Step(0.5);
        seen.emplace_back(a, b);
    }
    EXPECT_EQ(seen, (std::vector<std::pair<float, float>>{
                        {0.5f, 0}, {1, 0}, {1, 0.5f}, {1, 1}, {1, 0.5f}, {1, 0}, {0.5f, 0}, {0, 0}}));
    EXPECT_TRUE(sequence.IsComplete());
}

TEST_F(TweenTest, GameTimeTweensFollowTheTimeScale) {
    ValueTo(1.0f, 1.0f).SetEase(Ease::Linear);
    Platform::Time::SetTimeScale(0.5f);
    host.Step(1.0);
    EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenTest, BubbleMessageTimeline) {
    // Fade in while rising 75, hold, rise to 150 while fading out, then destroy: 2/3 s + the hold.
    auto& node = host.Scene().CreateObject("Bubble");
    float alpha = 0.0f;
    const float third = 1.0f / 3.0f;
    auto fade = [&](float end) {
        return Tweens::To([&] { return alpha; }, [&](float v) { alpha = v; }, end, third).SetTarget(node);
    };
    auto sequence = Tweens::MakeSequence();
    sequence.Append(fade(1.0f).SetEase(Ease::InSine))
        .Join(Tweens::LocalMove(node.transform(), {0, 75, 0}, third).SetEase(Ease::InSine))
        .AppendInterval(1.0f)
        .Append(Tweens::LocalMove(node.transform(), {0, 150, 0}, third).SetEase(Ease::OutSine))
        .Join(fade(0.0f).SetEase(Ease::OutSine))
        .OnComplete([&] { host.Scene().Destroy(node); });
    Platform::Handle<Platform::GameObject> handle = node;
    host.AdvanceSeconds(0.5, 0.01);
    EXPECT_FLOAT_EQ(alpha, 1.0f);
    EXPECT_FLOAT_EQ(node.transform().localPosition().y, 75.0f);
    host.AdvanceSeconds(1.16, 0.01);
    EXPECT_TRUE(handle);
    EXPECT_LT(alpha, 0.1f);
    host.AdvanceSeconds(0.01, 0.01);
    EXPECT_FALSE(handle) << "destroyed 1.667 s after the start";
}

TEST_F(TweenTest, RealTimeTweensAndDelayedCallsRunWhileTimeIsFrozen) {
    int realCalls = 0;
    int gameCalls = 0;
    Tweens::DelayedCall(1.0f, [&] { ++realCalls; });
    Tweens::DelayedCall(
        1.0f, [&] { ++gameCalls; }, false);
    auto frozen = ValueTo(1.0f, 1.0f);
    float unscaled = 0.0f;
    Tweens::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1.0f).SetUpdate(true);
    Platform::Time::SetTimeScale(0.0f);
    host.AdvanceSeconds(0.9, 0.1);
    EXPECT_EQ(realCalls, 0);
    host.Step(0.1);
    EXPECT_EQ(realCalls, 1);
    EXPECT_FLOAT_EQ(unscaled, 1.0f);
    host.AdvanceSeconds(5.0, 0.1);
    EXPECT_EQ(gameCalls, 0);
    EXPECT_EQ(value, 0.0f);
    EXPECT_TRUE(frozen.IsActive());
}

TEST_F(TweenTest, TweensOfADestroyedTargetStopWithoutCallingBack) {
    auto& object = host.Scene().CreateObject("Piece");
    bool completed = false;
    Tweens::Move(object.transform(), {10, 0, 0}, 1.0f).OnComplete([&] { completed = true; });
    auto sequence = Tweens::MakeSequence();
    sequence.Append(Tweens::Scale(object.transform(), 2.0f, 1.0f));
    host.Step(0.5);
    host.Scene().Destroy(object);
    host.StepFrames(60);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(host.Runtime().Tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, KillStopsWhereItIsOrCompletesFirst) {
    int completions = 0;
    auto stopped = ValueTo(1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    host.Step(0.5);
    stopped.Kill();
    host.Step(1.0);
    EXPECT_FLOAT_EQ(value, 0.5f);
    auto finished = ValueTo(4.0f, 1.0f).OnComplete([&] { ++completions; });
    host.Step(0.1);
    finished.Kill(true);
    EXPECT_FLOAT_EQ(value, 4.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(finished.IsComplete());
}

struct Mover : Platform::Component {
    std::vector<double> events;
    Platform::Task Slide() {
        auto tween = Tweens::Move(transform(), {1, 0, 0}, 0.4f).SetEase(Ease::InOutQuad);
        co_await tween.WaitForCompletion();
        events.push_back(Platform::Time::GameTime());
    }
};

TEST_F(TweenTest, ATaskAwaitsATweenCountedFromTheFrameItStarted) {
    host.Step(0.1);
    auto& mover = host.Scene().CreateObject("Mover").AddComponent<Mover>();
    mover.StartCoroutine(mover.Slide());
    host.AdvanceSeconds(0.3, 0.1);
    EXPECT_TRUE(mover.events.empty());
    host.Step(0.1);
    EXPECT_EQ(mover.events, (std::vector<double>{0.5}));
    EXPECT_EQ(mover.transform().position(), Vector3(1, 0, 0));
}

}  // namespace

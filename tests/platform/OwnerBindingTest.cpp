#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Platform/Backends/Headless/HeadlessHost.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Event.h"
#include "Platform/Core/Handle.h"
#include "Platform/Tweens/Tweens.h"

namespace {

using Platform::Handle;
using Platform::HeadlessHost;

class IScoreListener {
  public:
    virtual ~IScoreListener() = default;
    virtual void OnScore(int points) = 0;
};

// A component whose members are bound to events; `heard` lives outside it, so the test can read
// what it got after the component is gone.
class ScoreBoard : public Platform::Component, public IScoreListener {
  public:
    explicit ScoreBoard(std::vector<int>& heard) : heard(heard) {}
    void OnScore(int points) override { heard.push_back(points); }
    void OnReset() { heard.push_back(-1); }
    std::vector<int>& heard;
};

// Implements the interface without being a component: it has no lifetime a handle could watch.
class PlainListener : public IScoreListener {
  public:
    void OnScore(int) override {}
};

TEST(OwnerBinding, EventListenersGoWithTheirOwnerAndOthersStay) {
    HeadlessHost host;
    std::vector<int> boardHeard, plainHeard;
    Platform::Event<int> scored;
    Platform::Event<> reset;
    auto& object = host.Scene().CreateObject("Board");
    auto& board = object.AddComponent<ScoreBoard>(boardHeard);
    scored.AddListener(board, &ScoreBoard::OnScore);
    scored.AddListener(board, [&board](int points) { board.OnScore(points * 10); });
    scored.AddListener(static_cast<IScoreListener&>(board),
                       [&board](int points) { board.OnScore(points * 100); });
    scored.AddListener([&](int points) { plainHeard.push_back(points); });
    reset.AddListener(board, &ScoreBoard::OnReset);

    scored.Invoke(1);
    reset.Invoke();
    EXPECT_EQ(boardHeard, (std::vector<int>{1, 10, 100, -1}));
    EXPECT_EQ(scored.ListenerCount(), 4u);

    host.Scene().Destroy(object);
    host.Step();
    EXPECT_EQ(scored.ListenerCount(), 1u);
    // Under asan a call into the destroyed board would be a use after free.
    scored.Invoke(2);
    reset.Invoke();
    EXPECT_EQ(boardHeard, (std::vector<int>{1, 10, 100, -1}));
    EXPECT_EQ(plainHeard, (std::vector<int>{1, 2}));
}

TEST(OwnerBinding, AnInterfaceHandleReadsEmptyOnceItsComponentIsGone) {
    HeadlessHost host;
    std::vector<int> heard;
    auto& object = host.Scene().CreateObject("Board");
    auto& board = object.AddComponent<ScoreBoard>(heard);

    Handle<IScoreListener> listener = board;
    Handle<IScoreListener> fromTyped = Handle<ScoreBoard>(board);
    ASSERT_TRUE(listener);
    listener->OnScore(3);
    EXPECT_EQ(fromTyped.As<ScoreBoard>().Get(), &board);
    EXPECT_TRUE(listener == fromTyped);

    host.Scene().Destroy(object);
    host.Step();
    EXPECT_FALSE(listener);
    EXPECT_FALSE(fromTyped);
    EXPECT_THROW(listener->OnScore(4), std::logic_error);
    EXPECT_EQ(heard, (std::vector<int>{3}));

    PlainListener plain;
    EXPECT_THROW((Handle<IScoreListener>(plain)), std::invalid_argument);
    EXPECT_FALSE(Handle<IScoreListener>(static_cast<IScoreListener*>(nullptr)));
}

TEST(OwnerBinding, TweenAndTimelineCallbacksSkipAGoneOwner) {
    HeadlessHost host;
    std::vector<int> heard;
    auto& mover = host.Scene().CreateObject("Mover");
    auto& listenerObject = host.Scene().CreateObject("Listener");
    auto& board = listenerObject.AddComponent<ScoreBoard>(heard);
    int unbound = 0;

    Platform::Tweens::Move(mover.transform(), {1, 0, 0}, 0.5f).OnComplete(board, [&board] {
        board.OnScore(1);
    });
    auto timeline = Platform::Tweens::MakeSequence();
    timeline.AppendInterval(0.5f).AppendCallback(board, [&board] { board.OnScore(2); }).AppendCallback([&] {
        ++unbound;
    });
    host.Scene().Destroy(listenerObject);
    host.AdvanceSeconds(1.0);

    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(unbound, 1);
    EXPECT_FLOAT_EQ(mover.transform().position().x, 1.0f)
        << "the tween itself ran on; only the callback went";
}

}  // namespace

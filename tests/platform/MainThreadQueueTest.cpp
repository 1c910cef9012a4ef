#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "Platform/Backends/Headless/HeadlessHost.h"
#include "Platform/Core/Component.h"
#include "Platform/Log/LogCapture.h"
#include "Platform/Threads/MainThreadQueue.h"
#include "Platform/Threads/WorkerThread.h"

namespace {

using Platform::LogLevel;

// Notes in its Update how many posted callables had run by then.
class PostedWorkWatcher : public Platform::Component {
  public:
    const std::vector<int>* ran = nullptr;
    std::vector<size_t> seenInUpdate;
    void Update() override { seenInUpdate.push_back(ran->size()); }
};

TEST(MainThreadQueue, WorkFromOtherThreadsRunsOnTheFrameLoopBeforeTheUpdatePass) {
    Platform::HeadlessHost host;
    std::vector<int> ran;
    std::vector<std::thread::id> ranOn;
    auto& watcher = host.Scene().CreateObject("Watcher").AddComponent<PostedWorkWatcher>();
    watcher.ran = &ran;
    host.Step();

    const std::shared_ptr<Platform::MainThreadQueue> queue = host.Runtime().MainThread();
    constexpr int perThread = 50;
    {
        Platform::WorkerThread first([&] {
            for (int i = 0; i < perThread; ++i)
                queue->Post([&ran, &ranOn, i] {
                    ran.push_back(i);
                    ranOn.push_back(std::this_thread::get_id());
                });
        });
        Platform::WorkerThread second([&] {
            for (int i = 0; i < perThread; ++i)
                queue->Post([&ran, &ranOn, i] {
                    ran.push_back(1000 + i);
                    ranOn.push_back(std::this_thread::get_id());
                });
        });
    }
    EXPECT_TRUE(ran.empty()) << "posted work waits for the frame";

    host.Step();
    ASSERT_EQ(ran.size(), 2u * perThread);
    EXPECT_EQ(watcher.seenInUpdate.back(), 2u * perThread) << "the frame's Update sees the posted work done";
    for (const auto id : ranOn)
        EXPECT_EQ(id, std::this_thread::get_id());
    // Each thread's work keeps its own order.
    std::vector<int> firstOrder, secondOrder;
    for (int value : ran)
        (value < 1000 ? firstOrder : secondOrder).push_back(value % 1000);
    for (int i = 0; i < perThread; ++i) {
        EXPECT_EQ(firstOrder[i], i);
        EXPECT_EQ(secondOrder[i], i);
    }
}

TEST(MainThreadQueue, WorkPostedWhileRunningWaitsAndAThrowingCallableDoesNotStopTheRest) {
    Platform::LogCapture log;
    Platform::HeadlessHost host;
    auto queue = host.Runtime().MainThread();
    std::vector<std::string> ran;
    queue->Post([&] {
        ran.push_back("first");
        queue->Post([&] { ran.push_back("posted by first"); });
    });
    queue->Post([] { throw std::runtime_error("ad network gone"); });
    queue->Post([&] { ran.push_back("after the throw"); });

    host.Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "after the throw"}));
    EXPECT_TRUE(log.ContainsPart(LogLevel::Error, "ad network gone"));
    host.Step();
    EXPECT_EQ(ran.back(), "posted by first");
    EXPECT_EQ(queue->PendingCount(), 0u);
}

TEST(MainThreadQueue, PostingAfterTheRuntimeEndedIsRefusedAndDropsTheWork) {
    std::shared_ptr<Platform::MainThreadQueue> queue;
    auto captured = std::make_shared<int>(0);
    {
        Platform::HeadlessHost host;
        queue = host.Runtime().MainThread();
        queue->Post([captured] {});
        EXPECT_EQ(captured.use_count(), 2);
    }
    EXPECT_TRUE(queue->IsClosed());
    EXPECT_EQ(captured.use_count(), 1) << "work still queued at the end is released";
    EXPECT_FALSE(queue->Post([captured] {}));
    EXPECT_EQ(captured.use_count(), 1);
}

TEST(MainThreadQueue, ReachingTheRuntimeFromAnotherThreadIsRefusedInDebugBuilds) {
    Platform::HeadlessHost host;
    bool refused = false;
    bool reached = false;
    Platform::WorkerThread worker([&] {
        try {
            reached = Platform::Runtime::TryCurrent() != nullptr;
        } catch (const std::logic_error&) {
            refused = true;
        }
    });
    worker.Join();
#ifdef NDEBUG
    EXPECT_TRUE(reached) << "release builds do not check";
#else
    EXPECT_TRUE(refused);
    EXPECT_FALSE(reached);
#endif
    EXPECT_TRUE(host.Runtime().IsFrameLoopThread());
}

}  // namespace

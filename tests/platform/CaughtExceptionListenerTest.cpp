#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Backends/Headless/HeadlessHost.h"
#include "Platform/Core/CaughtException.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Event.h"
#include "Platform/Core/GuardedCall.h"
#include "Platform/Log/LogCapture.h"
#include "Platform/Tasks/WaitForNextFrame.h"
#include "Platform/Threads/WorkerThread.h"
#include "Platform/Tweens/Tweens.h"

namespace {

using Platform::CaughtException;
using Platform::GuardedCall;

class ThrowsOnUpdate : public Platform::Component {
  protected:
    void Update() override { throw std::out_of_range("square (9, 10)"); }
};

class Idle : public Platform::Component {};

Platform::Task GivesUp() {
    co_await Platform::WaitForNextFrame{};
    throw std::logic_error("task gave up");
}

// Sets the listener for one test and takes it away after, whatever the test did.
class ListenerScope {
  public:
    explicit ListenerScope(std::vector<CaughtException>& caught) {
        GuardedCall::SetListener([&caught](const CaughtException& one) {
            caught.push_back(one);
            throw std::runtime_error("the listener fails too");  // must not reach the frame
        });
    }
    ~ListenerScope() { GuardedCall::SetListener(nullptr); }
    ListenerScope(const ListenerScope&) = delete;
    ListenerScope& operator=(const ListenerScope&) = delete;
};

// The listener hears of each caught exception after its error line, with the component and its
// object where a component's call threw and without them where no component is known.
TEST(CaughtExceptionListener, HearsEachCaughtExceptionWithItsComponentWhereThereIsOne) {
    struct Case {
        const char* name;
        void (*provoke)(Platform::HeadlessHost& host);
        CaughtException expected;
    };
    const Case cases[] = {
        {"lifecycle call",
         [](Platform::HeadlessHost& host) {
             host.Scene().CreateObject("Board").AddComponent<ThrowsOnUpdate>();
             host.StepFrames(1);
         },
         {"ThrowsOnUpdate.Update on 'Board'", "ThrowsOnUpdate", "Board",
          "std::out_of_range: square (9, 10)"}},
        {"task",
         [](Platform::HeadlessHost& host) {
             host.Scene().CreateObject("Clock").AddComponent<Idle>().StartCoroutine(GivesUp());
             host.StepFrames(2);
         },
         {"a task of Idle.StartCoroutine on 'Clock'", "Idle", "Clock", "std::logic_error: task gave up"}},
        {"event handler",
         [](Platform::HeadlessHost&) {
             Platform::Event<> clicked;
             clicked.AddListener([] { throw std::runtime_error("handler"); });
             clicked.Invoke();
         },
         {"an event handler", "", "", "std::runtime_error: handler"}},
        {"tween callback",
         [](Platform::HeadlessHost& host) {
             Platform::Tweens::DelayedCall(0.1f, [] { throw std::runtime_error("tween"); });
             host.AdvanceSeconds(0.5);
         },
         {"a tween's callback", "", "", "std::runtime_error: tween"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Platform::LogCapture log;
        std::vector<CaughtException> caught;
        {
            const ListenerScope scope(caught);
            Platform::HeadlessHost host;
            c.provoke(host);
        }
        ASSERT_EQ(caught.size(), 1u);
        // Test types live in an unnamed namespace, which the type name may spell out.
        EXPECT_NE(caught[0].where.find(c.expected.where), std::string::npos) << caught[0].where;
        EXPECT_NE(caught[0].component.find(c.expected.component), std::string::npos) << caught[0].component;
        EXPECT_EQ(caught[0].component.empty(), c.expected.component.empty()) << caught[0].component;
        EXPECT_EQ(caught[0].object, c.expected.object);
        EXPECT_EQ(caught[0].message, c.expected.message);
        EXPECT_TRUE(log.ContainsPart(Platform::LogLevel::Error,
                                     "Exception in " + caught[0].where + ": " + c.expected.message));
    }
}

// The hooks run on the worker thread itself, around its work, for threads started after they
// were set; an empty hook is allowed.
TEST(WorkerThreadHooks, RunOnEachWorkerAroundItsWork) {
    struct Seen {
        std::vector<std::string> order;
        std::thread::id startedOn;
        std::thread::id workedOn;
    };
    Seen seen;
    Platform::WorkerThread::SetHooks({[&seen] {
                                          seen.order.emplace_back("started");
                                          seen.startedOn = std::this_thread::get_id();
                                      },
                                      [&seen] { seen.order.emplace_back("ending"); }});
    Platform::WorkerThread worker([&seen] {
        seen.order.emplace_back("work");
        seen.workedOn = std::this_thread::get_id();
        throw std::runtime_error("the work fails; the ending hook still runs");
    });
    worker.Join();
    Platform::WorkerThread::SetHooks({nullptr, [&seen] { seen.order.emplace_back("ending only"); }});
    worker.Start([] {});
    worker.Join();
    Platform::WorkerThread::SetHooks({});

    EXPECT_EQ(seen.order, (std::vector<std::string>{"started", "work", "ending", "ending only"}));
    EXPECT_EQ(seen.startedOn, seen.workedOn);
    EXPECT_NE(seen.workedOn, std::this_thread::get_id());
}

}  // namespace

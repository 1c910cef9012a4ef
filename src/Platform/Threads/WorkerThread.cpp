#include "Platform/Threads/WorkerThread.h"

#include <mutex>
#include <utility>

#include "Platform/Core/GuardedCall.h"

namespace Platform {
namespace {

struct HookSlot {
    std::mutex mutex;
    std::shared_ptr<const WorkerThread::Hooks> hooks;
};

HookSlot& Slot() {
    static HookSlot slot;
    return slot;
}

std::shared_ptr<const WorkerThread::Hooks> CurrentHooks() {
    HookSlot& slot = Slot();
    const std::lock_guard lock(slot.mutex);
    return slot.hooks;
}

// An exception that escapes ends only its thread, and is reported as a caught one (the crash
// reporter turns it into a non-fatal report), since nothing on that thread could see it.
void RunGuarded(const std::function<void()>& work) {
    GuardedCall::Run("a worker thread", [&work] {
        if (work) work();
    });
}

}  // namespace

void WorkerThread::SetHooks(Hooks hooks) {
    auto held = std::make_shared<const Hooks>(std::move(hooks));
    HookSlot& slot = Slot();
    const std::lock_guard lock(slot.mutex);
    slot.hooks = std::move(held);
}

void WorkerThread::Start(std::function<void()> work) {
    Join();
    alive->store(true, std::memory_order_release);
    thread = std::thread([work = std::move(work), flag = alive, hooks = CurrentHooks()] {
        if (hooks) RunGuarded(hooks->started);
        RunGuarded(work);
        if (hooks) RunGuarded(hooks->ending);
        flag->store(false, std::memory_order_release);
    });
}

void WorkerThread::Join() {
    if (thread.joinable()) thread.join();
}

bool WorkerThread::JoinFor(std::chrono::milliseconds limit) {
    if (!thread.joinable()) return true;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The thread says it has ended just before it returns, so a join after that is quick.
    while (IsAlive() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (IsAlive()) {
        thread.detach();
        return false;
    }
    thread.join();
    return true;
}

}  // namespace Platform

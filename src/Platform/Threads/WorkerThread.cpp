#include "Platform/Threads/WorkerThread.h"

#include <exception>
#include <mutex>
#include <string>
#include <utility>

#include "Platform/Log/Log.h"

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

void RunGuarded(const std::function<void()>& work) {
    try {
        if (work) work();
    } catch (const std::exception& error) {
        Log::Error(std::string("A worker thread ended with an exception: ") + error.what());
    } catch (...) {
        Log::Error("A worker thread ended with an unknown exception");
    }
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

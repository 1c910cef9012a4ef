#include "Platform/Threads/WorkerThread.h"

#include <exception>
#include <string>

#include "Platform/Log/Log.h"

namespace Platform {

void WorkerThread::Start(std::function<void()> work) {
    Join();
    alive->store(true, std::memory_order_release);
    thread = std::thread([work = std::move(work), flag = alive] {
        try {
            if (work) work();
        } catch (const std::exception& error) {
            Log::Error(std::string("A worker thread ended with an exception: ") + error.what());
        } catch (...) {
            Log::Error("A worker thread ended with an unknown exception");
        }
        flag->store(false, std::memory_order_release);
    });
}

void WorkerThread::Join() {
    if (thread.joinable()) thread.join();
}

}  // namespace Platform

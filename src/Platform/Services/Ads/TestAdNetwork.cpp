#include "Platform/Services/Ads/TestAdNetwork.h"

#include <algorithm>
#include <utility>

#include "Platform/Log/Log.h"
#include "Platform/Runtime/Runtime.h"

namespace Platform::Ads {

namespace {

// The host's command line is read once at start-up on the frame loop's thread.
std::optional<std::string>& HostOverride() {
    static std::optional<std::string> mode;
    return mode;
}

constexpr std::string_view SettingsAsset = "AdNetworkSimulator";

}  // namespace

bool TestAdNetwork::SetHostOverride(std::string_view mode) {
    if (!AdSimulatorSettings::IsMode(mode)) return false;
    HostOverride() = std::string(mode);
    return true;
}

void TestAdNetwork::ClearHostOverride() {
    HostOverride().reset();
}

TestAdNetwork& TestAdNetwork::Current() {
    Runtime& runtime = Runtime::Current();
    if (auto* existing = runtime.Scene().FindFirstObjectOfType<TestAdNetwork>()) return *existing;
    auto& object = runtime.Scene().CreateObject("TestAdNetwork");
    runtime.Scene().KeepAcrossLoads(object);
    auto& network = object.AddComponent<TestAdNetwork>();
    network.mainThread = runtime.MainThread();
    network.self = network;
    if (runtime.Resources().FindText(SettingsAsset)) {
        if (auto packaged = runtime.Resources().LoadSettings<AdSimulatorSettings>(SettingsAsset))
            network.settings = *packaged;
    }
    if (HostOverride()) network.settings.ApplyMode(*HostOverride());
    return network;
}

void TestAdNetwork::Initialize(std::function<void(std::optional<InitializationStatus>)> onComplete) {
    if (initialized) {
        Schedule(0.0, [this, onComplete = std::move(onComplete)] {
            Raise([onComplete] {
                if (onComplete) onComplete(InitializationStatus{{{"TestAdNetwork", true}}});
            });
        });
        return;
    }
    initializing = true;
    const bool fails = settings.initializationFails;
    Schedule(
        settings.initializationLatencySeconds,
        [this, onComplete = std::move(onComplete), fails] {
            Raise([onComplete, fails] {
                if (!onComplete) return;
                if (fails) {
                    onComplete(std::nullopt);
                } else {
                    onComplete(InitializationStatus{{{"TestAdNetwork", true}}});
                }
            });
        },
        [this, fails] {
            initializing = false;
            initialized = !fails;
        });
}

void TestAdNetwork::Schedule(double delaySeconds, std::function<void()> onWorker,
                             std::function<void()> onMainThread) {
    const double now = Runtime::Current().Clock().RealTime();
    jobs.push_back(Job{now + std::max(0.0, delaySeconds), std::move(onWorker), std::move(onMainThread)});
}

void TestAdNetwork::Raise(std::function<void()> event) {
    if (raiseEventsOnMainThread) {
        mainThread->Post([self = self, event = std::move(event)] {
            if (!self) return;  // the runtime is ending
            self->lastEventThread = std::this_thread::get_id();
            event();
        });
        return;
    }
    lastEventThread = std::this_thread::get_id();
    event();
}

std::optional<AdError> TestAdNetwork::DecideLoad(const std::string& adUnitId) const {
    if (!initialized) return AdError{0, "com.cchess.testads", "The ads SDK is not initialized."};
    if (adUnitId.empty())
        return AdError{1, "com.cchess.testads", "Invalid request: the ad unit id is empty."};
    switch (settings.fill) {
        case AdSimulatorSettings::Fill::NoFill:
            return AdError{3, "com.cchess.testads", "No fill."};
        case AdSimulatorSettings::Fill::Error:
            return AdError{2, "com.cchess.testads", "Network error: the test network refused the request."};
        case AdSimulatorSettings::Fill::Fill:
        case AdSimulatorSettings::Fill::Slow:
            break;
    }
    return std::nullopt;
}

void TestAdNetwork::Update() {
    RunDueJobs();
}

void TestAdNetwork::RunDueJobs() {
    Runtime& runtime = Runtime::Current();
    const double now = runtime.Clock().RealTime();
    // The next answer's latency ends at its due time: the frame loop wakes for it.
    for (const Job& job : jobs)
        runtime.RequestFrameAfter(job.due - now);
    std::vector<Job> due;
    // Stable: requests made in one frame are answered in the order they were made.
    auto split =
        std::stable_partition(jobs.begin(), jobs.end(), [now](const Job& job) { return job.due > now; });
    std::move(split, jobs.end(), std::back_inserter(due));
    jobs.erase(split, jobs.end());
    if (due.empty()) return;
    worker.Start([&due] {
        for (const Job& job : due) {
            if (job.onWorker) job.onWorker();
        }
    });
    // Joining here keeps runs deterministic: the answers of this frame are all raised (or queued
    // for the next frame) before the frame goes on. The frame loop touches nothing of the jobs
    // while the worker runs.
    worker.Join();
    for (const Job& job : due) {
        if (job.onMainThread) job.onMainThread();
    }
}

void TestAdNetwork::OnDestroy() {
    worker.Join();
    jobs.clear();
}

}  // namespace Platform::Ads

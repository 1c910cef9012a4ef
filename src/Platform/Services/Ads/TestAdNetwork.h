#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Services/Ads/AdError.h"
#include "Platform/Services/Ads/AdSimulatorSettings.h"
#include "Platform/Services/Ads/InitializationStatus.h"
#include "Platform/Services/Ads/RequestConfiguration.h"
#include "Platform/Threads/MainThreadQueue.h"
#include "Platform/Threads/WorkerThread.h"

namespace Platform::Ads {

// The in-process ad network behind MobileAds, BannerView, InterstitialAd and RewardedAd, working
// the way an ads SDK's test mode does: requests are answered after a latency of real time, with a
// fill, a no-fill or an error as its settings say, and every event is raised on the network's own
// worker thread, or handed to the frame loop when the app asks for main-thread events.
//
// One network per runtime: it lives on a scene object of its own, kept across scene loads, made on
// first use. The frame loop drives it: each frame the requests whose latency has passed are handed
// to the worker thread, and the frame waits for the worker before going on, so that a headless run
// sees every answer in the same frame on every run.
class TestAdNetwork : public Component {
  public:
    // Canvas sorting orders of the network's views, above any of the app's own canvases.
    static constexpr int BannerSortingOrder = 30000;
    static constexpr int FullScreenSortingOrder = 31000;

    // The current runtime's network, created on first use (settings: the packaged asset
    // "AdNetworkSimulator" when there is one, then the host's override).
    static TestAdNetwork& Current();
    // A mode word from the host's command line (AdSimulatorSettings::ApplyMode), applied to every
    // network made afterwards in this process. False for a word that is not a mode.
    static bool SetHostOverride(std::string_view mode);
    static void ClearHostOverride();

    AdSimulatorSettings& Settings() { return settings; }

    // MobileAds' state.
    bool raiseEventsOnMainThread = false;
    bool iosAppPauseOnBackground = false;
    RequestConfiguration requestConfiguration;
    void Initialize(std::function<void(std::optional<InitializationStatus>)> onComplete);
    bool IsInitialized() const { return initialized; }

    // Runs `onWorker` on the network's worker thread once `delaySeconds` of real time have passed,
    // then `onMainThread` (when given) on the frame loop, in the same frame.
    void Schedule(double delaySeconds, std::function<void()> onWorker,
                  std::function<void()> onMainThread = {});
    // An SDK event: handed to the frame loop (next frame) when raiseEventsOnMainThread, otherwise run
    // on the calling thread, which is the network's worker.
    void Raise(std::function<void()> event);
    // The answer to a load request for `adUnitId` as the settings say: none for a fill. Runs on the
    // worker thread while the frame loop waits.
    std::optional<AdError> DecideLoad(const std::string& adUnitId) const;

    // Requests waiting for their latency.
    size_t PendingRequests() const { return jobs.size(); }
    // The thread that raised the latest event (tests check where events arrive).
    std::thread::id LastEventThread() const { return lastEventThread; }

    // Full-screen views: at most one at a time.
    bool FullScreenShowing() const { return fullScreenShowing; }
    void SetFullScreenShowing(bool showing) { fullScreenShowing = showing; }

  protected:
    void Update() override;
    void OnDestroy() override;

  private:
    struct Job {
        double due;
        std::function<void()> onWorker;
        std::function<void()> onMainThread;
    };

    void RunDueJobs();

    AdSimulatorSettings settings;
    std::shared_ptr<MainThreadQueue> mainThread;
    Handle<TestAdNetwork> self;
    std::vector<Job> jobs;
    WorkerThread worker;
    std::thread::id lastEventThread;
    bool initializing = false;
    bool initialized = false;
    bool fullScreenShowing = false;
};

}  // namespace Platform::Ads

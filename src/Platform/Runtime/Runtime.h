#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include <filesystem>

#include "Platform/Application/ApplicationInfo.h"
#include "Platform/Application/ScreenState.h"
#include "Platform/Application/SystemServices.h"
#include "Platform/Audio/AudioMixer.h"
#include "Platform/Clock/WallClock.h"
#include "Platform/Core/FrameClock.h"
#include "Platform/Core/Scene.h"
#include "Platform/Input/InputState.h"
#include "Platform/Localization/Localizer.h"
#include "Platform/Resources/ResourceRegistry.h"
#include "Platform/Storage/PreferenceStore.h"
#include "Platform/Tasks/TaskScheduler.h"
#include "Platform/Threads/MainThreadQueue.h"
#include "Platform/Tweens/TweenManager.h"

namespace Platform {

class AudioRenderer;
class HostBackend;

// One running app: its scene, clock, input and task scheduler, sound mixer, and one frame of the
// loop. A host owns the runtime and calls Step once per frame. The runtime constructed last is the
// process's current one (Runtime::Current), which the static facades (Time, Input, ...) read; there
// is one at a time in the app, and one per test. It belongs to the thread that made it (the frame
// loop's): debug builds refuse Current() from any other thread, whose work goes through
// MainThread() instead.
class Runtime {
  public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Misuse (std::logic_error) when no runtime exists, and in debug builds when called off the
    // frame loop's thread.
    static Runtime& Current();
    static Runtime* TryCurrent();
    bool IsFrameLoopThread() const { return std::this_thread::get_id() == frameLoopThread; }
    // The live runtime whose scene this is, or null.
    static Runtime* Owning(const Platform::Scene& scene);
    // Whether `run` (a MainThread() kept earlier) is the current runtime's: each runtime owns one
    // main-thread queue for its whole life, so the queue's identity tells runs apart even when a new
    // runtime takes the old one's address. For services that keep one instance per run.
    static bool IsCurrentRun(const std::weak_ptr<MainThreadQueue>& run);

    Platform::Scene& Scene() { return *scene; }
    FrameClock& Clock() { return clock; }
    const FrameClock& Clock() const { return clock; }
    InputState& Input() { return input; }
    TaskScheduler& Tasks() { return tasks; }
    TweenManager& Tweens() { return tweens; }
    PreferenceStore& Prefs() { return prefs; }
    ResourceRegistry& Resources() { return *resources; }
    Localizer& Translations() { return *localizer; }
    ApplicationInfo& AppInfo() { return appInfo; }
    ScreenState& ScreenInfo() { return screen; }
    AudioMixer& Mixer() { return mixer; }
    // Any thread may post work here; it runs at the start of the next frame (see Step). Threads
    // keep the shared_ptr, so posting after the runtime ended is harmless (dropped, false).
    const std::shared_ptr<MainThreadQueue>& MainThread() const { return mainThread; }

    // "Now" for local dates and times (LocalClock::Now). A fresh runtime has a ManualWallClock at
    // a fixed date; the desktop host installs the device's clock, the headless host its own
    // settable one.
    Platform::WallClock& WallClock() const { return *wallClock; }
    const std::shared_ptr<Platform::WallClock>& SharedWallClock() const { return wallClock; }
    void SetWallClock(std::shared_ptr<Platform::WallClock> clock);

    // The OS's services (data folder, locale, atomic writes, install id). A fresh runtime has an
    // in-memory one; hosts install their backend's (the headless and SDL hosts: POSIX).
    const SystemServices& System() const { return *system; }
    const std::shared_ptr<const SystemServices>& SharedSystem() const { return system; }
    void SetSystem(std::shared_ptr<const SystemServices> services);

    // Where this app keeps its files: the stored preferences move to <folder>/prefs.json (read at
    // once). Until this is called the preferences live in memory only, which is what tests want.
    void UseDataFolder(const std::filesystem::path& folder);
    const std::filesystem::path& DataFolder() const { return dataFolder; }

    // One frame: the clock advances, work posted to the main thread runs, then the start pass,
    // update pass, tweens, frame services, tasks whose waits ended, and the frame's destructions.
    void Step(double seconds);
    void StepTicks(int64_t ticks);
    bool InFrame() const { return inFrame; }

    // When the next frame has work to do, in seconds of real time from the latest frame: 0 when it
    // is due at once (a tween or an animation plays, posted work or a scene load waits, a component
    // waits for its Start, a task waits for a frame or a condition, input is going on), else the
    // earliest timed wake-up (a task's wait on real or game time, RequestFrameAfter), or nothing
    // when only something from outside (input, a window change, posted work) can bring work. A host
    // that can sleep between frames (the desktop) sleeps until then or until an event comes; the
    // headless host's caller steps every frame itself.
    std::optional<double> SecondsUntilFrameDue() const;
    // Asks for a frame no later than `seconds` of real time from now (0: the next one), for code
    // that watches the time in Update (a count-down label, an SDK's latency). Once per frame is
    // enough: the request is forgotten when a frame at or after its time has run.
    void RequestFrameAfter(double seconds);

    // Between frames the load happens at once; during a frame it happens at the end of it.
    void LoadScene(std::string name, std::function<void(Platform::Scene&)> build);

    // The app went to the background (true) or came back (false).
    void SetApplicationPaused(bool paused);
    bool IsApplicationPaused() const { return applicationPaused; }

    void SetBackend(HostBackend* backend) { hostBackend = backend; }
    HostBackend* Backend() const { return hostBackend; }
    void SetAudioRenderer(AudioRenderer* renderer) { audioRenderer = renderer; }
    AudioRenderer* GetAudioRenderer() const { return audioRenderer; }

    // Frames per second the host aims for; 0 or less: as fast as the device shows them.
    int TargetFrameRate() const { return targetFrameRate; }
    void SetTargetFrameRate(int rate) { targetFrameRate = rate; }

    // Services that run once per frame after the tasks (tweens, for instance) hook in here.
    void AddFrameService(std::function<void(Runtime&)> service);
    // A step that runs every frame before the start and update passes (after posted work), once
    // per name however often it is asked for.
    void AddEarlyFrameStep(std::string name, std::function<void(Runtime&)> step);
    // A step that runs every frame at its very end, after the destructions, once per name: the
    // UI's layout pass, so that what is drawn and what the next frame's input hits agree.
    void AddLateFrameStep(std::string name, std::function<void(Runtime&)> step);
    // True when a late step of that name ran at the end of the latest frame (a backend's Present,
    // right after it, need not redo its work).
    bool LateStepRanThisFrame(std::string_view name) const;

  private:
    struct PendingLoad {
        std::string name;
        std::function<void(Platform::Scene&)> build;
    };

    Runtime* previous = nullptr;
    std::thread::id frameLoopThread = std::this_thread::get_id();
    AudioMixer mixer;  // before everything that plays into it
    FrameClock clock;
    InputState input;
    TaskScheduler tasks{clock};
    TweenManager tweens{clock};
    std::shared_ptr<Platform::WallClock> wallClock;
    std::shared_ptr<const SystemServices> system;
    std::shared_ptr<MainThreadQueue> mainThread = std::make_shared<MainThreadQueue>();
    PreferenceStore prefs;
    ApplicationInfo appInfo = ApplicationInfo::ForThisBuild();
    ScreenState screen;
    std::filesystem::path dataFolder;
    std::vector<std::function<void(Runtime&)>> frameServices;
    std::vector<std::pair<std::string, std::function<void(Runtime&)>>> earlySteps;
    std::vector<std::pair<std::string, std::function<void(Runtime&)>>> lateSteps;
    int64_t lateStepsFrame = -1;
    int64_t requestedFrameTicks = INT64_MAX;  // real time of the earliest RequestFrameAfter
    HostBackend* hostBackend = nullptr;
    AudioRenderer* audioRenderer = nullptr;
    std::optional<PendingLoad> pendingLoad;
    int targetFrameRate = 60;
    bool inFrame = false;
    bool applicationPaused = false;
    std::unique_ptr<Platform::Scene> scene;  // it goes first, while the services still stand
    std::unique_ptr<ResourceRegistry> resources;
    std::unique_ptr<Localizer> localizer;
};

}  // namespace Platform

#include "Platform/Runtime/Runtime.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "Platform/Application/MemorySystemServices.h"
#include "Platform/Clock/ManualWallClock.h"

namespace Platform {
namespace {

// Read by the static facades; atomic, so that a debug build's thread check (or a stray read from
// another thread) is no data race.
std::atomic<Runtime*> current = nullptr;

void CheckFrameLoopThread([[maybe_unused]] const Runtime& runtime) {
#ifndef NDEBUG
    if (!runtime.IsFrameLoopThread())
        throw std::logic_error(
            "Platform::Runtime::Current: called off the frame loop's thread; post the work "
            "with runtime.MainThread()->Post instead");
#endif
}

}  // namespace

Runtime::Runtime()
    : previous(current.load()),
      wallClock(std::make_shared<ManualWallClock>()),
      system(std::make_shared<MemorySystemServices>()),
      scene(std::make_unique<Platform::Scene>(tasks)),
      resources(std::make_unique<ResourceRegistry>(*scene)),
      localizer(std::make_unique<Localizer>(*resources)) {
    current.store(this);
}

Runtime::~Runtime() {
    mainThread->Close();
    scene.reset();
    tweens.KillAll();
    tasks.StopAll();
    if (current.load() == this) current.store(previous);
}

Runtime& Runtime::Current() {
    Runtime* runtime = current.load();
    if (runtime == nullptr) throw std::logic_error("Platform::Runtime::Current: no runtime exists");
    CheckFrameLoopThread(*runtime);
    return *runtime;
}

Runtime* Runtime::TryCurrent() {
    Runtime* runtime = current.load();
    if (runtime != nullptr) CheckFrameLoopThread(*runtime);
    return runtime;
}

Runtime* Runtime::Owning(const Platform::Scene& scene) {
    for (Runtime* runtime = current.load(); runtime != nullptr; runtime = runtime->previous)
        if (runtime->scene.get() == &scene) return runtime;
    return nullptr;
}

bool Runtime::IsCurrentRun(const std::weak_ptr<MainThreadQueue>& run) {
    const auto& queue = Current().MainThread();
    return !run.owner_before(queue) && !queue.owner_before(run);
}

void Runtime::Step(double seconds) {
    StepTicks(FrameClock::ToTicks(seconds));
}

void Runtime::StepTicks(int64_t ticks) {
    clock.Advance(ticks);
    if (clock.RealTicks() >= requestedFrameTicks) requestedFrameTicks = INT64_MAX;
    inFrame = true;
    mainThread->RunPending();
    for (size_t i = 0; i < earlySteps.size(); ++i)
        earlySteps[i].second(*this);
    scene->RunStartPass();
    scene->RunUpdatePass();
    tweens.Update();
    for (size_t i = 0; i < frameServices.size(); ++i)
        frameServices[i](*this);
    tasks.ResumeReady();
    scene->ProcessDestroyed();
    for (size_t i = 0; i < lateSteps.size(); ++i)
        lateSteps[i].second(*this);
    lateStepsFrame = clock.FrameCount();
    inFrame = false;
    if (pendingLoad) {
        PendingLoad load = std::move(*pendingLoad);
        pendingLoad.reset();
        scene->Load(std::move(load.name), load.build);
    }
}

std::optional<double> Runtime::SecondsUntilFrameDue() const {
    const bool dueNow = mainThread->PendingCount() > 0 || pendingLoad.has_value() ||
                        scene->HasPendingStarts() || input.IsActive() || tweens.NeedsNextFrame();
    if (dueNow) return 0.0;
    const int64_t wakeUp = std::min(tasks.NextWakeUpRealTicks(), requestedFrameTicks);
    if (wakeUp == TaskScheduler::NoWakeUp) return std::nullopt;
    return FrameClock::ToSeconds(std::max<int64_t>(0, wakeUp - clock.RealTicks()));
}

void Runtime::RequestFrameAfter(double seconds) {
    const int64_t due = clock.RealTicks() + std::max<int64_t>(0, FrameClock::ToTicks(seconds));
    requestedFrameTicks = std::min(requestedFrameTicks, due);
}

void Runtime::LoadScene(std::string name, std::function<void(Platform::Scene&)> build) {
    if (inFrame) {
        pendingLoad = PendingLoad{std::move(name), std::move(build)};
        return;
    }
    scene->Load(std::move(name), build);
}

void Runtime::SetApplicationPaused(bool paused) {
    if (applicationPaused == paused) return;
    applicationPaused = paused;
    scene->NotifyApplicationPause(paused);
}

void Runtime::UseDataFolder(const std::filesystem::path& folder) {
    dataFolder = folder;
    prefs = PreferenceStore(folder / "prefs.json", system);
}

void Runtime::SetWallClock(std::shared_ptr<Platform::WallClock> clock) {
    if (!clock) throw std::invalid_argument("Platform::Runtime::SetWallClock: a clock is required");
    wallClock = std::move(clock);
}

void Runtime::SetSystem(std::shared_ptr<const SystemServices> services) {
    if (!services) throw std::invalid_argument("Platform::Runtime::SetSystem: services are required");
    system = std::move(services);
}

namespace {

void AddNamedStep(std::vector<std::pair<std::string, std::function<void(Runtime&)>>>& steps, std::string name,
                  std::function<void(Runtime&)> step) {
    for (const auto& existing : steps)
        if (existing.first == name) return;
    steps.emplace_back(std::move(name), std::move(step));
}

}  // namespace

void Runtime::AddEarlyFrameStep(std::string name, std::function<void(Runtime&)> step) {
    AddNamedStep(earlySteps, std::move(name), std::move(step));
}

void Runtime::AddLateFrameStep(std::string name, std::function<void(Runtime&)> step) {
    AddNamedStep(lateSteps, std::move(name), std::move(step));
}

bool Runtime::LateStepRanThisFrame(std::string_view name) const {
    if (lateStepsFrame != clock.FrameCount()) return false;
    for (const auto& step : lateSteps)
        if (step.first == name) return true;
    return false;
}

void Runtime::AddFrameService(std::function<void(Runtime&)> service) {
    frameServices.push_back(std::move(service));
}

}  // namespace Platform

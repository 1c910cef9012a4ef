#include "OrvoFramework/UI/Components/Progresses/BaseProgressScreen.h"

#include <limits>

#include <fmt/format.h>

#include "OrvoFramework/Common/Utils/LogUtils.h"
#include "Platform/Log/Log.h"
#include "Platform/Tasks/WaitForFrames.h"

namespace OrvoFramework::UI {

void BaseProgressScreen::Awake() {
    progressMilestones.clear();
    progressActions.clear();
    currentTargetIdx = 0;
    CurrentProgress = 0.0f;
    if (!MenuPanel) {
        LogUtils::Error(LOG_TAG, "no MenuPanel: the progress never starts");
        return;
    }
    MenuPanel->autoShowOnStart = true;
    MenuPanel->OnShown.AddListener(*this, &BaseProgressScreen::RunProgress);
}

void BaseProgressScreen::QueueProgressTo(float toProgress, ProgressAction OnProgressReached) {
    LogUtils::Log(LOG_TAG, fmt::format("QueueProgressTo: {0}", toProgress));
    progressMilestones.push_back(toProgress);
    progressActions.push_back(std::move(OnProgressReached));
}

float BaseProgressScreen::RandomBetween(float low, float high) {
    // Draw / max reaches both ends, as the screens were tuned with.
    const float unit =
        static_cast<float>(static_cast<double>(random()) / std::numeric_limits<uint32_t>::max());
    return low + (high - low) * unit;
}

void BaseProgressScreen::QueueProgressToApproxLowerThird(ProgressAction OnProgressReached) {
    QueueProgressTo(RandomBetween(0.16f, 0.36f), std::move(OnProgressReached));
}

void BaseProgressScreen::QueueProgressToApproxMiddle(ProgressAction OnProgressReached) {
    QueueProgressTo(RandomBetween(0.4f, 0.7f), std::move(OnProgressReached));
}

void BaseProgressScreen::QueueProgressToApproxHigherThird(ProgressAction OnProgressReached) {
    QueueProgressTo(RandomBetween(0.45f, 0.75f), std::move(OnProgressReached));
}

void BaseProgressScreen::QueueProgressToEnd(ProgressAction OnProgressReached) {
    QueueProgressTo(1.0f, std::move(OnProgressReached));
}

void BaseProgressScreen::RunProgress() {
    // The panel may be shown again later; the progress runs once.
    if (started) return;
    started = true;
    StartCoroutine(ProgressTask());
}

Platform::Task BaseProgressScreen::ProgressTask() {
    while (true) {
        if (CurrentProgress >= 1.0f) {
            OnProgressCompleted.Invoke();
            if (MenuPanel) MenuPanel->Hide();
            co_return;
        }
        if (progressMilestones.empty()) {
            co_await Platform::WaitForFrames{1};
            continue;
        }
        const float target = progressMilestones[static_cast<size_t>(currentTargetIdx)];
        if (target > CurrentProgress) {
            co_await ProgressStepCoroutine(target);
            CurrentProgress = target;
            // A copy: the callback may queue more milestones, which moves the list.
            const ProgressAction action = progressActions[static_cast<size_t>(currentTargetIdx)];
            if (action) {
                Platform::Log::Info(fmt::format("{0}: Invoke action at progress {1}", LOG_TAG, target));
                action();
            }
        }
        if (static_cast<size_t>(currentTargetIdx) + 1 < progressMilestones.size()) ++currentTargetIdx;
        co_await Platform::WaitForFrames{1};
    }
}

}  // namespace OrvoFramework::UI

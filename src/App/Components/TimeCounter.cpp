#include "App/Components/TimeCounter.h"

#include <cmath>

#include "App/Utils/Tools.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Tasks/WaitForSeconds.h"

namespace App::Components {

void TimeCounter::Init(std::int32_t initSeconds) {
    InitSeconds = initSeconds;
    paused = true;
    UpdateTimeText();
    gameObject().SetActive(InitSeconds != -1);
}

void TimeCounter::Reset() {
    paused = true;
    StopCoroutine(timeTickCoroutine);
    timeTickCoroutine = {};
    seconds = InitSeconds;
    UpdateTimeText();
    if (seconds > 0) {
        timeTickCoroutine = StartCoroutine(ElapseTimeCoroutine());
    }
}

void TimeCounter::Stop() {
    paused = true;
    StopCoroutine(timeTickCoroutine);
    timeTickCoroutine = {};
}

void TimeCounter::SetTime(std::int32_t pTimeSec) {
    seconds = pTimeSec;
    UpdateTimeText();
}

double TimeCounter::GetTimeMinutes() const {
    // seconds / 6 is the number of tenths of a minute; nearbyint rounds halves to even.
    return std::nearbyint(static_cast<double>(seconds) / 6.0) / 10.0;
}

std::string TimeCounter::GetTimeText() const {
    return Utils::Tools::FormatMinutesSecond(seconds);
}

void TimeCounter::UpdateTimeText() {
    if (txtTime) {
        txtTime->SetText(GetTimeText());
    }
}

Platform::Task TimeCounter::ElapseTimeCoroutine() {
    const Platform::WaitForSeconds oneSecond{1.0f};
    while (true) {
        if (seconds <= 0) {
            timeTickCoroutine = {};
            OnTimeOut.Invoke();
            co_return;
        }
        if (!paused) {
            OnTimeTick.Invoke();
            --seconds;
            UpdateTimeText();
            if (seconds < 60 && AudioSource) {
                AudioSource->Play();
            }
        }
        co_await oneSecond;
    }
}

}  // namespace App::Components

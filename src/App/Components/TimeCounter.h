#pragma once

#include <cstdint>
#include <string>

#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Event.h"
#include "Platform/Core/Handle.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskHandle.h"
#include "Platform/UI/Text.h"

namespace App::Components {

// One side's game clock. It counts down in one-second steps of game time measured from the last
// Reset, charging a second to every step that finds it running; it ticks audibly in the last minute
// and raises OnTimeOut one step after reaching zero.
class TimeCounter : public Platform::Component {
  public:
    // Full time in seconds; -1 means no limit.
    std::int32_t InitSeconds = 20;
    Platform::Handle<Platform::UI::Text> txtTime;
    // The tick of the last minute; none is fine.
    Platform::Handle<Platform::AudioSource> AudioSource;
    Platform::Event<> OnTimeTick;
    Platform::Event<> OnTimeOut;

    // Sets the full time, pauses, and hides the clock when there is no limit.
    void Init(std::int32_t initSeconds);
    // Full time back, paused, and a fresh tick task when there is time to count.
    void Reset();
    void Play() { paused = false; }
    void Pause() { paused = true; }
    // Paused, and the tick task ended: nothing more happens until the next Reset.
    void Stop();
    void SetTime(std::int32_t pTimeSec);
    std::int32_t GetTimeSeconds() const { return seconds; }
    // Minutes with one decimal, halves going to the even digit.
    double GetTimeMinutes() const;
    std::string GetTimeText() const;
    void UpdateTimeText();

    bool IsPaused() const { return paused; }
    bool IsTicking() const { return static_cast<bool>(timeTickCoroutine); }

  private:
    Platform::Task ElapseTimeCoroutine();

    Platform::TaskHandle timeTickCoroutine;
    std::int32_t seconds = 0;
    bool paused = false;
};

}  // namespace App::Components

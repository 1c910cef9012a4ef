#pragma once

#include <cmath>
#include <cstdint>

namespace Platform {

// The frame loop's clock. Time is counted in whole microsecond ticks so that the same steps give
// exactly the same times on every run: ten steps of 0.1 s make exactly one second, and a wait of
// one second ends exactly then.
class FrameClock {
  public:
    static constexpr int64_t TicksPerSecond = 1'000'000;

    static int64_t ToTicks(double seconds) { return std::llround(seconds * TicksPerSecond); }
    static double ToSeconds(int64_t ticks) { return static_cast<double>(ticks) / TicksPerSecond; }

    // Starts the next frame, `realTicks` after the previous one.
    void Advance(int64_t realTicks);

    int64_t FrameCount() const { return frameCount; }
    int64_t GameTicks() const { return gameTicks; }
    int64_t RealTicks() const { return realTicks; }
    int64_t DeltaTicks() const { return deltaTicks; }
    int64_t UnscaledDeltaTicks() const { return unscaledDeltaTicks; }

    double GameTime() const { return ToSeconds(gameTicks); }
    double RealTime() const { return ToSeconds(realTicks); }
    float DeltaTime() const { return static_cast<float>(ToSeconds(deltaTicks)); }
    float UnscaledDeltaTime() const { return static_cast<float>(ToSeconds(unscaledDeltaTicks)); }

    // Applies from the next frame on; 0 freezes game time (and every wait on it).
    float TimeScale() const { return timeScale; }
    void SetTimeScale(float scale) { timeScale = scale < 0.0f ? 0.0f : scale; }

  private:
    int64_t frameCount = 0;
    int64_t gameTicks = 0;
    int64_t realTicks = 0;
    int64_t deltaTicks = 0;
    int64_t unscaledDeltaTicks = 0;
    float timeScale = 1.0f;
};

}  // namespace Platform

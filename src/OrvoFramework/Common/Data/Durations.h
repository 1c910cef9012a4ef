#pragma once

namespace OrvoFramework {

// Named durations in seconds, the defaults of the UI parts. The frame names are rounded the way
// the animations were authored: Frames_20 is 0.3 (not 0.333) and Frames_25 is 0.4.
struct Durations {
    static constexpr float Frames_1 = 0.016f;
    static constexpr float Frames_5 = 0.08f;
    static constexpr float Frames_20 = 0.3f;
    static constexpr float Frames_25 = 0.4f;
    static constexpr float Frames_30 = 0.5f;
    static constexpr float Seconds_025 = 0.25f;
    static constexpr float Seconds_05 = 0.5f;
    static constexpr float Seconds_075 = 0.75f;
    static constexpr float Seconds_1 = 1.0f;
};

}  // namespace OrvoFramework

#pragma once

#include <cstdint>
#include <functional>

namespace Platform {

class FrameClock;

// What a suspended task waits for. A wait always ends in a later frame than the one it began in,
// so even a wait of zero seconds gives the rest of the scene one frame.
struct WaitCondition {
    enum class Kind { Frame, GameTime, RealTime, Predicate };

    Kind kind = Kind::Frame;
    int64_t target = 0;  // a frame number, or a time in ticks of the clock's game or real time
    std::function<bool()> predicate;

    static WaitCondition UntilFrame(int64_t frame) { return {Kind::Frame, frame, {}}; }
    static WaitCondition UntilGameTicks(int64_t ticks) { return {Kind::GameTime, ticks, {}}; }
    static WaitCondition UntilRealTicks(int64_t ticks) { return {Kind::RealTime, ticks, {}}; }
    static WaitCondition Until(std::function<bool()> predicate) {
        return {Kind::Predicate, 0, std::move(predicate)};
    }

    bool IsMet(const FrameClock& clock) const;
};

}  // namespace Platform

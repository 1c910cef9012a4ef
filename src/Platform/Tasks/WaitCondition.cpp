#include "Platform/Tasks/WaitCondition.h"

#include "Platform/Core/FrameClock.h"

namespace Platform {

bool WaitCondition::IsMet(const FrameClock& clock) const {
    switch (kind) {
        case Kind::Frame:
            return clock.FrameCount() >= target;
        case Kind::GameTime:
            return clock.GameTicks() >= target;
        case Kind::RealTime:
            return clock.RealTicks() >= target;
        case Kind::Predicate:
            return predicate && predicate();
    }
    return true;
}

}  // namespace Platform

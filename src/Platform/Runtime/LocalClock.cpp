#include "Platform/Runtime/LocalClock.h"

#include "Platform/Runtime/Runtime.h"

namespace Platform {

DateTime LocalClock::Now() {
    return Runtime::Current().WallClock().LocalNow();
}

DateTime LocalClock::UtcNow() {
    return Runtime::Current().WallClock().UtcNow();
}

}  // namespace Platform

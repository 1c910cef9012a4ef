#include "Platform/Backends/Headless/PosixWallClock.h"

#include <chrono>
#include <ctime>

namespace Platform {
namespace {

int64_t UnixMicrosecondsNow() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

DateTime PosixWallClock::UtcNow() const {
    return DateTime::FromUnixMicroseconds(UnixMicrosecondsNow());
}

DateTime PosixWallClock::LocalNow() const {
    const int64_t micros = UnixMicrosecondsNow();
    const std::time_t seconds = static_cast<std::time_t>(micros / 1'000'000);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) return DateTime::FromUnixMicroseconds(micros);
    // tm_gmtoff includes daylight saving time, so this is the wall time a person reads.
    return DateTime::FromUnixMicroseconds(micros + int64_t{local.tm_gmtoff} * 1'000'000);
}

}  // namespace Platform

#pragma once

#include <cstdint>
#include <limits>

namespace Platform {

// One more than `count`, or `count` itself at the top of its type. Counts kept across runs (app
// starts, games played) come back from files that may hold any value, so adding one must not
// overflow: a count that has reached the top stays there.
constexpr std::int32_t SaturatingIncrement(std::int32_t count) {
    return count < std::numeric_limits<std::int32_t>::max() ? count + 1 : count;
}

}  // namespace Platform

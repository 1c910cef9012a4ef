#pragma once

#include <array>

#include "Platform/Tasks/WaitForSeconds.h"

namespace App::Utils {

// The game's reusable waits, made once; all on game time, so they stand still at time scale 0.
class CoroutineUtils {
  public:
    CoroutineUtils() = delete;

    static const Platform::WaitForSeconds WAIT_SECONDS_01;
    static const Platform::WaitForSeconds WAIT_SECONDS_015;
    static const Platform::WaitForSeconds WAIT_SECONDS_025;
    static const Platform::WaitForSeconds WAIT_SECONDS_04;
    static const Platform::WaitForSeconds WAIT_SECONDS_05;
    static const Platform::WaitForSeconds WAIT_SECONDS_075;
    static const Platform::WaitForSeconds WAIT_SECONDS_1;
    static const Platform::WaitForSeconds WAIT_SECONDS_2;
    static const Platform::WaitForSeconds WAIT_SECONDS_3;
    static const Platform::WaitForSeconds WAIT_SECONDS_4;
    static const Platform::WaitForSeconds WAIT_SECONDS_5;
    static const Platform::WaitForSeconds WAIT_SECONDS_6;
    // 0.5, 1, 2, 3, 4, 5, 6 s in that order.
    static const std::array<Platform::WaitForSeconds, 7> WAIT_SECONDS_ARRAY;
};

}  // namespace App::Utils

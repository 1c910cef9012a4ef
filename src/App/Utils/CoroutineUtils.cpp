#include "App/Utils/CoroutineUtils.h"

namespace App::Utils {

const Platform::WaitForSeconds CoroutineUtils::WAIT_SECONDS_01{0.1f};
const Platform::WaitForSeconds CoroutineUtils::WAIT_SECONDS_015{0.15f};
const Platform::WaitForSeconds CoroutineUtils::WAIT_SECONDS_025{0.25f};
const Platform::WaitForSeconds CoroutineUtils::WAIT_SECONDS_04{0.4f};
const Platform::WaitForSeconds CoroutineUtils::WAIT_SECONDS_05{0.5f};
const Platform::WaitForSeconds CoroutineUtils::WAIT_SECONDS_075{0.75f};
const Platform::WaitForSeconds CoroutineUtils::WAIT_SECONDS_1{1.0f};
const Platform::WaitForSeconds CoroutineUtils::WAIT_SECONDS_2{2.0f};
const Platform::WaitForSeconds CoroutineUtils::WAIT_SECONDS_3{3.0f};
const Platform::WaitForSeconds CoroutineUtils::WAIT_SECONDS_4{4.0f};
const Platform::WaitForSeconds CoroutineUtils::WAIT_SECONDS_5{5.0f};
const Platform::WaitForSeconds CoroutineUtils::WAIT_SECONDS_6{6.0f};
const std::array<Platform::WaitForSeconds, 7> CoroutineUtils::WAIT_SECONDS_ARRAY{
    Platform::WaitForSeconds{0.5f}, Platform::WaitForSeconds{1.0f}, Platform::WaitForSeconds{2.0f},
    Platform::WaitForSeconds{3.0f}, Platform::WaitForSeconds{4.0f}, Platform::WaitForSeconds{5.0f},
    Platform::WaitForSeconds{6.0f}};

}  // namespace App::Utils

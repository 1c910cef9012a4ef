#pragma once

#include <cstdint>

namespace OrvoAdmob {

enum class BannerAdSize : int32_t { ADAPTIVE_BANNER = 0, BANNER = 1 };

}  // namespace OrvoAdmob

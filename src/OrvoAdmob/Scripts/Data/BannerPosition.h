#pragma once

#include <cstdint>

namespace OrvoAdmob {

enum class BannerPosition : int32_t { TOP = 0, BOTTOM = 1 };

}  // namespace OrvoAdmob

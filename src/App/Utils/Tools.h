#pragma once

#include <cstdint>
#include <string>

namespace App::Utils {

class Tools {
  public:
    Tools() = delete;

    // "--:--" for -1 (no limit); otherwise minutes and seconds, each at least two digits. Hours are
    // not shown: 3600 s reads 00:00, as a clock of at most 30 minutes never needs them.
    static std::string FormatMinutesSecond(std::int32_t seconds);
    // Whether a UI element lies under the pointer right now, so that touches on buttons and popups
    // over the board are not taken as moves.
    static bool IsPointerOverUIObject();
};

}  // namespace App::Utils

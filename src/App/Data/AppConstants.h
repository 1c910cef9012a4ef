#pragma once

#include <cstdint>

namespace App::Data {

// Time limits as the menu offers them (minutes; -1 is no limit) and the computer levels.
class AppConstants {
  public:
    AppConstants() = delete;

    static constexpr std::int32_t TIME_LIMIT_UNLIMITED = -1;
    static constexpr std::int32_t TIME_LIMIT_MINS_30 = 30;
    static constexpr std::int32_t TIME_LIMIT_MINS_20 = 20;
    static constexpr std::int32_t TIME_LIMIT_MINS_10 = 10;

    static constexpr std::int32_t COMPUTER_LEVEL_0 = 0;
    static constexpr std::int32_t COMPUTER_LEVEL_1 = 1;
    static constexpr std::int32_t COMPUTER_LEVEL_2 = 2;
    static constexpr std::int32_t COMPUTER_LEVEL_3 = 3;
    static constexpr std::int32_t COMPUTER_LEVEL_4 = 4;
    static constexpr std::int32_t COMPUTER_LEVEL_5 = 5;
};

}  // namespace App::Data

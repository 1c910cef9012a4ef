#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace App::Data {

// How strong each computer level plays, on the Elo scale, for the settings to show beside the
// level's name. The figures come from self-play matches of each level against the next with the
// app's own engine requests and engine set-up, chained from level 1 as the anchor; docs/levels.md
// gives the ladder, the anchor and the commands that reproduce it. Measure again and update this
// table when the engine or the level table changes.
class ComputerLevelStrength {
  public:
    ComputerLevelStrength() = delete;

    // Levels 1 to 5 in order, rounded to 50 (the matches measure no finer): level 1 is the anchor
    // at 1000; levels 4 and 5 are lower bounds, as level 4 beat level 3 nearly every game.
    static constexpr std::array<std::int32_t, 5> APPROXIMATE_RATING{1000, 1500, 1750, 2450, 2550};

    // The rating of computer level `level` (1-5); none for a human player (0) or any other value.
    static constexpr std::optional<std::int32_t> RatingOf(std::int32_t level) {
        if (level < 1 || level > static_cast<std::int32_t>(APPROXIMATE_RATING.size())) {
            return std::nullopt;
        }
        return APPROXIMATE_RATING[static_cast<std::size_t>(level - 1)];
    }
};

}  // namespace App::Data

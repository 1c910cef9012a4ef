#pragma once

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

namespace OrvoFramework {

// Shuffles in place with a random source the caller owns, so a seeded source gives the same order
// on every run and every standard library. `Random` is any generator of uniform 32-bit values
// (std::mt19937 and the like).
class RandomUtils {
  public:
    // A uniform integer in [0, bound) from `random`, for bound >= 1 (rejection: no modulo bias).
    template <class Random>
    static uint32_t NextBelow(Random& random, uint32_t bound) {
        const uint32_t limit =
            std::numeric_limits<uint32_t>::max() - std::numeric_limits<uint32_t>::max() % bound;
        while (true) {
            const auto draw = static_cast<uint32_t>(random());
            if (draw < limit) return draw % bound;
        }
    }

    // Fisher-Yates from the end: n = count; while n > 1: k = random in [0, n), n -= 1, swap k and n.
    // A list of 0 or 1 elements draws nothing.
    template <class Random, class T>
    static void Shuffle(Random& random, std::vector<T>& list) {
        size_t n = list.size();
        while (n > 1) {
            const size_t k = NextBelow(random, static_cast<uint32_t>(n));
            --n;
            std::swap(list[k], list[n]);
        }
    }

    // Every cell of a rectangular grid, in row-major order: for i from cells - 1 down to 1, j is
    // random in [0, i] and cells i and j swap. A ragged grid is misuse (std::invalid_argument).
    template <class Random, class T>
    static void Shuffle(Random& random, std::vector<std::vector<T>>& grid) {
        const size_t rows = grid.size();
        const size_t columns = rows == 0 ? 0 : grid[0].size();
        for (const auto& row : grid) {
            if (row.size() != columns)
                throw std::invalid_argument("RandomUtils::Shuffle: the grid is not rectangular");
        }
        const size_t cells = rows * columns;
        for (size_t i = cells > 0 ? cells - 1 : 0; i >= 1; --i) {
            const size_t j = NextBelow(random, static_cast<uint32_t>(i + 1));
            std::swap(grid[j / columns][j % columns], grid[i / columns][i % columns]);
        }
    }
};

}  // namespace OrvoFramework

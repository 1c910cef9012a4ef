#pragma once

// Static evaluations already computed in this search, by position key. The search revisits the
// same positions many times (every iteration of the deepening, re-searches after a reduction or
// a narrow window, transpositions), and the evaluation depends on nothing but the position and
// the settings fixed for the whole search, so a remembered value is exactly the value a new
// evaluation would give. One cache belongs to one search thread.
//
// An entry is one word: the key's upper 48 bits above the score's 16. With the 14 index bits
// that makes 62 bits of the key checked; a cleared entry matches only a key whose upper 48
// bits are all zero.

#include <cstdint>
#include <memory>

namespace chuhe {

class EvalCache {
  public:
    static constexpr int kEntries = 1 << 14;

    EvalCache();

    // Forgets every value: the next search may evaluate differently.
    void clear();

    // The remembered evaluation of `key`, or false.
    bool find(std::uint64_t key, int& score) const {
        const std::uint64_t entry = entries_[key & kIndexMask];
        if (((entry ^ key) & kKeyMask) != 0) return false;
        score = static_cast<std::int16_t>(static_cast<std::uint16_t>(entry));
        return true;
    }

    // Starts loading the entry of `key` into the cache before it is looked up.
    void prefetch(std::uint64_t key) const { __builtin_prefetch(&entries_[key & kIndexMask]); }

    // Scores outside 16 bits are not kept.
    void store(std::uint64_t key, int score) {
        if (score < INT16_MIN || score > INT16_MAX) return;
        entries_[key & kIndexMask] = (key & kKeyMask) | static_cast<std::uint16_t>(score);
    }

  private:
    static constexpr std::uint64_t kIndexMask = kEntries - 1;
    static constexpr std::uint64_t kKeyMask = ~std::uint64_t{0xFFFF};
    std::unique_ptr<std::uint64_t[]> entries_;
};

}  // namespace chuhe

#include "EvalCache.h"

#include <algorithm>

namespace chuhe {

EvalCache::EvalCache() : entries_(std::make_unique<std::uint64_t[]>(kEntries)) {}

void EvalCache::clear() {
    std::fill(entries_.get(), entries_.get() + kEntries, std::uint64_t{0});
}

}  // namespace chuhe

#include "Platform/Services/CrashReports/Breadcrumbs.h"

#include <algorithm>
#include <cstring>

namespace Platform::CrashReports {
void Breadcrumbs::Add(LogLevel level, std::string_view line) {
    const std::lock_guard lock(addMutex);
    const uint64_t index = added.load(std::memory_order_relaxed);
    std::array<char, LINE_BYTES>& slot = lines[index % CAPACITY];
    const std::string_view prefix = LinePrefix(level);
    const size_t prefixBytes = std::min(prefix.size(), LINE_BYTES - 1);
    std::memcpy(slot.data(), prefix.data(), prefixBytes);
    const size_t textBytes = std::min(line.size(), LINE_BYTES - 1 - prefixBytes);
    std::memcpy(slot.data() + prefixBytes, line.data(), textBytes);
    slot[prefixBytes + textBytes] = '\0';
    added.store(index + 1, std::memory_order_release);
}

size_t Breadcrumbs::CopyTo(char* target, size_t capacity) const {
    if (capacity == 0) return 0;
    const uint64_t total = added.load(std::memory_order_acquire);
    const uint64_t first = total > CAPACITY ? total - CAPACITY : 0;
    size_t length = 0;
    for (uint64_t index = first; index < total; ++index) {
        const std::array<char, LINE_BYTES>& slot = lines[index % CAPACITY];
        for (size_t i = 0; i < LINE_BYTES && slot[i] != '\0' && length + 1 < capacity; ++i)
            target[length++] = slot[i];
        if (length + 1 < capacity) target[length++] = '\n';
    }
    target[length] = '\0';
    return length;
}

void Breadcrumbs::Clear() {
    const std::lock_guard lock(addMutex);
    added.store(0, std::memory_order_release);
}

}  // namespace Platform::CrashReports

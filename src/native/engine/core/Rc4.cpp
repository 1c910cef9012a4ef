/*
 * Keying shuffles the 256 state bytes and rewinds both indexes, so equal keys replay equal
 * streams; each byte drawn swaps two entries and advances the stream.
 */
#include "Rc4.h"

#include <utility>

namespace chuhe {

namespace {
constexpr std::uint8_t kFiller[4] = {'C', 'h', 'u', 'h'};
}

Rc4::Rc4() {
    const std::uint8_t zeros[kKeyBytes] = {};
    setKey(zeros, kKeyBytes);
}

// `length` must be at least 1, as it is a divisor; key bytes beyond 256 go unread.
void Rc4::setKey(const std::uint8_t* key, int length) {
    for (int i = 0; i < 256; ++i)
        state_[i] = static_cast<std::uint8_t>(i);
    std::uint8_t j = 0;
    for (int i = 0; i < 256; ++i) {
        j = static_cast<std::uint8_t>(j + state_[i] + key[i % length]);
        std::swap(state_[i], state_[j]);
    }
    x_ = 0;
    y_ = 0;
}

void Rc4::seedFromClock(std::uint32_t clockValue) {
    std::uint8_t key[kKeyBytes];
    for (int i = 0; i < 4; ++i) {
        key[i] = kFiller[i];
        // A clockValue of 0x01020304 fills key[4] to key[7] with 4, 3, 2, 1.
        key[4 + i] = static_cast<std::uint8_t>(clockValue >> (8 * i));
    }
    setKey(key, kKeyBytes);
}

std::uint8_t Rc4::nextByte() {
    x_ = static_cast<std::uint8_t>(x_ + 1);
    y_ = static_cast<std::uint8_t>(y_ + state_[x_]);
    std::swap(state_[x_], state_[y_]);
    // The cast wraps the sum modulo 256, keeping the index inside the table.
    return state_[static_cast<std::uint8_t>(state_[x_] + state_[y_])];
}

std::uint32_t Rc4::next() {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(nextByte()) << (8 * i);
    return value;
}

}  // namespace chuhe

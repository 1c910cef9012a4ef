#pragma once

// The RC4 key stream, used only as a source of pseudo-random 32-bit numbers (evaluation noise
// and the weighted choice among book moves); never for anything that needs secrecy.

#include <cstdint>

namespace chuhe {

class Rc4 {
  public:
    static constexpr int kKeyBytes = 8;

    // Keyed with eight zero bytes until seeded, so that a generator used before any seeding still
    // gives a defined stream.
    Rc4();

    void setKey(const std::uint8_t* key, int length);
    // The key the engine uses: a fixed four-byte filler, then `clockValue` little-endian.
    void seedFromClock(std::uint32_t clockValue);

    std::uint8_t nextByte();
    // Four key-stream bytes, the first one lowest.
    std::uint32_t next();

  private:
    std::uint8_t state_[256];
    std::uint8_t x_ = 0;
    std::uint8_t y_ = 0;
};

}  // namespace chuhe

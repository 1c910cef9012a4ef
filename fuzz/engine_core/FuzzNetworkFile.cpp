// Random bytes as a network file: the loader either refuses them with a reason or gives a network
// whose scores stay within what the search can hold, and whose file reads back the same.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Network.h"
#include "Position.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = (chuhe::initialise(), true);
    (void)ready;
    // Most inputs are far from a whole file; the fuzzer's bytes also land inside a real-sized one.
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (size > 0 && data[0] == 'F') {
        bytes = chuhe::Network().toBytes();
        for (std::size_t i = 1; i + 4 <= size; i += 4) {
            std::uint32_t at;
            std::memcpy(&at, data + i, 4);
            bytes[at % bytes.size()] = static_cast<char>(data[i + 3]);
        }
    }
    std::string error;
    const auto network =
        chuhe::Network::fromBytes({reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()}, error);
    if (network == nullptr) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (network->toBytes() != bytes) std::abort();
    chuhe::Position position;
    position.setFen(chuhe::kStartFen);
    chuhe::Network::Accumulator accumulator;
    network->refresh(position, accumulator);
    const int score = network->evaluate(accumulator, position.sideToMove());
    if (score < -20000000 || score > 20000000) std::abort();
    return 0;
}

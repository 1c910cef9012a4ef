// Random bytes as a training record: decoding refuses it with a reason or gives a sample that
// encodes back to the same bytes, and a sample the engine takes as a position is one.

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "TrainingData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = (chuhe::initialise(), true);
    (void)ready;
    if (size < chuhe::training::kRecordBytes) return 0;
    std::array<std::uint8_t, chuhe::training::kRecordBytes> record;
    std::memcpy(record.data(), data, record.size());
    std::string error;
    const auto sample = chuhe::training::decode(record, error);
    if (!sample) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (chuhe::training::encode(*sample) != record) std::abort();
    chuhe::Position position;
    if (chuhe::training::toPosition(*sample, position)) {
        int pieces = position.pieceListSize(chuhe::kRed) + position.pieceListSize(chuhe::kBlack);
        if (pieces != static_cast<int>(sample->pieces.size())) std::abort();
    }
    return 0;
}

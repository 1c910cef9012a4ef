// Reads arbitrary text as a game record. The reader must answer with a record or an error on a line of the
// text, never throw or crash; a record it accepts must write in every notation and read back the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "CChess/Core/Models/GameRecord.h"
#include "CChess/Core/Models/GameRecordReadResult.h"
#include "CChess/Core/Utils/Log.h"

namespace {

using namespace CChess::Core;

void Require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SetLogSink({});
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const GameRecordReadResult read = GameRecord::Read(text);
    if (!read.Ok()) {
        Require(read.Line >= 1 && !read.Error.empty());
        return 0;
    }
    for (const NotationStyle style : {NotationStyle::Coordinate, NotationStyle::Wxf, NotationStyle::Chinese,
                                      NotationStyle::ChineseTraditional}) {
        const GameRecordReadResult again = GameRecord::Read(read.Record->Write(style));
        Require(again.Ok());
        Require(*again.Record == *read.Record);
    }
    return 0;
}

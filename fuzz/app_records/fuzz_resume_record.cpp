// Any bytes as the resume store's kept game, and as two players' names for a record's file name.
// Traps when an accepted game does not read back equal after it is written again (or has a result,
// or a clock its limit cannot hold), or when a file name made from the names is not a plain record
// name of the folder.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "App/Records/GameRecordFolder.h"
#include "App/Records/ResumeStore.h"
#include "CChess/Core/Utils/Log.h"
#include "OrvoFramework/Common/Utils/LogUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        OrvoFramework::LogUtils::EnableLog(false);
        CChess::Core::SetLogSink({});
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    std::string error;
    const auto game = App::Records::ResumeStore::Parse(text, error);
    if (game) {
        std::string again;
        const auto reread =
            App::Records::ResumeStore::Parse(App::Records::ResumeStore::Serialize(*game), again);
        if (!reread || !(*reread == *game)) __builtin_trap();
        // A game offered to be continued has no result and clocks that can run under its limit.
        if (game->Record.Result != "*") __builtin_trap();
        for (const std::int32_t clock : {game->RedSeconds, game->BlackSeconds}) {
            if (game->GameTimeSeconds < 0 ? clock != -1 : clock < 0 || clock > game->GameTimeSeconds)
                __builtin_trap();
        }
    } else if (error.empty()) {
        __builtin_trap();
    }

    CChess::Core::GameRecord record;
    const std::size_t split = text.find('\n');
    record.Red = std::string(text.substr(0, split));
    record.Black = split == std::string_view::npos ? std::string() : std::string(text.substr(split + 1));
    const std::string name =
        App::Records::GameRecordFolder::FileNameFor(record, Platform::DateTime::FromParts(2026, 1, 2, 3, 4));
    if (!App::Records::GameRecordFolder::IsPlainRecordName(name)) __builtin_trap();
    return 0;
}

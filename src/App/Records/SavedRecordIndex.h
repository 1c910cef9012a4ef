#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "App/Records/GameRecordFolder.h"

namespace App::Records {

// What the list of saved games shows of each record in the records folder, newest first. Only the
// folder's own listing names the files; a record that cannot be read is listed with its reason, so
// the player sees that it is there and why it does not open.
class SavedRecordIndex {
  public:
    SavedRecordIndex() = delete;

    // A folder of thousands of games lists its newest ones: each entry reads its whole record.
    static constexpr std::size_t MAX_LISTED = 200;
    // Characters of a tag value an entry keeps (a name a row can show); a longer value is cut and
    // ends in "…", so an entry stays small whatever a record holds.
    static constexpr std::size_t MAX_SHOWN_CHARACTERS = 16;

    struct Entry {
        std::string fileName;
        // "2026-12-23 17:31" from the file name, else the file's own time.
        std::string when;
        std::string red;
        std::string black;
        // 1-0, 0-1, 1/2-1/2 or *.
        std::string result;
        std::size_t moveCount = 0;
        // Why the record cannot be opened; empty when it can.
        std::string error;

        bool Readable() const { return error.empty(); }
    };

    // `utcOffsetMinutes` turns a file's time (UTC) into the local time the names are written in.
    static std::vector<Entry> Read(const GameRecordFolder& folder, std::size_t limit = MAX_LISTED,
                                   std::int64_t utcOffsetMinutes = 0);
    // "yyyyMMdd-HHmm" of a saved name as "yyyy-MM-dd HH:mm"; empty for a name of another form.
    static std::string WhenOfName(std::string_view fileName);
    // At most `characters` characters of `text` (a UTF-8 sequence is never cut), "…" after a cut.
    static std::string Shown(std::string_view text, std::size_t characters = MAX_SHOWN_CHARACTERS);
};

}  // namespace App::Records

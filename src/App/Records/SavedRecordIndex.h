#pragma once

#include <cstddef>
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

    struct Entry {
        std::string fileName;
        // "2026-12-23 17:31" from the file name, else the record's Date tag.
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

    static std::vector<Entry> Read(const GameRecordFolder& folder, std::size_t limit = MAX_LISTED);
    // "yyyyMMdd-HHmm" of a saved name as "yyyy-MM-dd HH:mm"; empty for a name of another form.
    static std::string WhenOfName(std::string_view fileName);
};

}  // namespace App::Records

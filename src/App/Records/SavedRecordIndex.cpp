#include "App/Records/SavedRecordIndex.h"

#include <fmt/format.h>

namespace App::Records {

namespace {

// The PGN Date tag's "????.??.??" says nothing to a player.
std::string ReadableDate(const std::string& date) {
    return date.find('?') == std::string::npos ? date : std::string();
}

}  // namespace

std::string SavedRecordIndex::WhenOfName(std::string_view fileName) {
    const std::string_view stamp = GameRecordFolder::StampOf(fileName);
    if (stamp.empty()) {
        return {};
    }
    return fmt::format("{}-{}-{} {}:{}", stamp.substr(0, 4), stamp.substr(4, 2), stamp.substr(6, 2),
                       stamp.substr(9, 2), stamp.substr(11, 2));
}

std::vector<SavedRecordIndex::Entry> SavedRecordIndex::Read(const GameRecordFolder& folder,
                                                            std::size_t limit) {
    std::vector<Entry> entries;
    for (const std::string& name : folder.List()) {
        if (entries.size() >= limit) {
            break;
        }
        Entry entry;
        entry.fileName = name;
        entry.when = WhenOfName(name);
        const CChess::Core::GameRecordReadResult read = folder.Open(name);
        if (read.Ok()) {
            const CChess::Core::GameRecord& record = *read.Record;
            if (entry.when.empty()) {
                entry.when = ReadableDate(record.Date);
            }
            entry.red = record.Red;
            entry.black = record.Black;
            entry.result = record.Result;
            entry.moveCount = record.Moves.size();
        } else {
            entry.error = read.Error;
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace App::Records

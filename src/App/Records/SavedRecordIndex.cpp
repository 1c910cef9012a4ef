#include "App/Records/SavedRecordIndex.h"

#include <algorithm>

#include <fmt/format.h>

#include "CChess/Core/Utils/TextExcerpt.h"

namespace App::Records {

std::string SavedRecordIndex::WhenOfName(std::string_view fileName) {
    const std::string_view stamp = GameRecordFolder::StampOf(fileName);
    if (stamp.empty()) {
        return {};
    }
    return fmt::format("{}-{}-{} {}:{}", stamp.substr(0, 4), stamp.substr(4, 2), stamp.substr(6, 2),
                       stamp.substr(9, 2), stamp.substr(11, 2));
}

std::string SavedRecordIndex::Shown(std::string_view text, std::size_t characters) {
    std::size_t at = 0;
    for (std::size_t count = 0; at < text.size() && count < characters; ++count) {
        // A byte that begins no UTF-8 sequence counts as one character of its own.
        at += std::max<std::size_t>(1, CChess::Core::TextExcerpt::Utf8SequenceLength(text.substr(at)));
    }
    std::string shown(text.substr(0, at));
    if (at < text.size()) {
        shown += "…";
    }
    return shown;
}

std::vector<SavedRecordIndex::Entry> SavedRecordIndex::Read(const GameRecordFolder& folder, std::size_t limit,
                                                            std::int64_t utcOffsetMinutes) {
    std::vector<Entry> entries;
    for (const std::string& name : folder.List()) {
        if (entries.size() >= limit) {
            break;
        }
        Entry entry;
        entry.fileName = name;
        entry.when = WhenOfName(name);
        if (entry.when.empty()) {
            // A name copied in by hand (or one with an impossible date): when the file was written.
            if (const auto written = folder.WrittenAt(name)) {
                entry.when =
                    written->AddMicroseconds(utcOffsetMinutes * 60 * 1'000'000).Format("yyyy-MM-dd HH:mm");
            }
        }
        const CChess::Core::GameRecordReadResult read = folder.Open(name);
        if (read.Ok()) {
            const CChess::Core::GameRecord& record = *read.Record;
            entry.red = Shown(record.Red);
            entry.black = Shown(record.Black);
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

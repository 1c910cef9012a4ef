#include "App/Records/SavedRecordIndex.h"

#include <algorithm>

#include <fmt/format.h>

#include "App/Data/LocalizedTerms.h"
#include "CChess/Core/Utils/FENUtils.h"
#include "CChess/Core/Utils/TextExcerpt.h"

namespace App::Records {

namespace {

// The names GameRecordMaker writes.
constexpr std::string_view HUMAN_NAME = "Player";
constexpr std::string_view COMPUTER_PREFIX = "Chuhe level ";

}  // namespace

std::optional<SavedRecordIndex::Seat> SavedRecordIndex::SeatOf(std::string_view stored) {
    if (stored == HUMAN_NAME) {
        return Seat{CChess::Core::PlayerType::Human, 0};
    }
    if (stored.size() == COMPUTER_PREFIX.size() + 1 && stored.starts_with(COMPUTER_PREFIX)) {
        const char digit = stored.back();
        if (digit >= '1' && digit <= '5') {
            return Seat{CChess::Core::PlayerType::Computer, digit - '0'};
        }
    }
    return std::nullopt;
}

std::string SavedRecordIndex::ShownName(const Seat& seat, bool opponentHuman) {
    using Data::LocalizedTerms;
    if (seat.type == CChess::Core::PlayerType::Computer) {
        return LocalizedTerms::Filled(LocalizedTerms::name_chuhe_level, {std::to_string(seat.strength)});
    }
    return LocalizedTerms::Text(opponentHuman ? LocalizedTerms::name_human : LocalizedTerms::name_you);
}

std::string SavedRecordIndex::ShownName(std::string_view stored, std::string_view opponentStored) {
    const auto seat = SeatOf(stored);
    if (!seat) {
        return Shown(stored);
    }
    const auto opponent = SeatOf(opponentStored);
    // A name from elsewhere facing the app's player is a person too.
    const bool opponentHuman = !opponent || opponent->type == CChess::Core::PlayerType::Human;
    return ShownName(*seat, opponentHuman);
}

std::size_t SavedRecordIndex::NumberedMoves(std::size_t plies, bool blackOpens) {
    return (plies + (blackOpens ? 1 : 0) + 1) / 2;
}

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
            const bool blackOpens = CChess::Core::FENUtils::ActivePieceColor(record.StartPosition()) ==
                                    CChess::Core::PieceColor::Black;
            entry.numberedMoves = NumberedMoves(record.Moves.size(), blackOpens);
            entry.unfinished = record.Result == CChess::Core::GameRecord::UNKNOWN_RESULT;
        } else {
            entry.error = read.Error;
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace App::Records

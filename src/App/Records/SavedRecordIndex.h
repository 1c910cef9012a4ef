#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "App/Records/GameRecordFolder.h"
#include "CChess/Core/Data/PlayerType.h"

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
        // The names as stored (trimmed); RecordListPanel shows them in the app's language.
        std::string red;
        std::string black;
        // 1-0, 0-1, 1/2-1/2 or *.
        std::string result;
        std::size_t moveCount = 0;
        // The moves as the move list numbers them (a pair a number; Black's opening starts one).
        std::size_t numberedMoves = 0;
        // Not over yet: it can be played on.
        bool unfinished = false;
        // Why the record cannot be opened; empty when it can.
        std::string error;

        bool Readable() const { return error.empty(); }
    };

    // `utcOffsetMinutes` turns a file's time (UTC) into the local time the names are written in.
    static std::vector<Entry> Read(const GameRecordFolder& folder, std::size_t limit = MAX_LISTED,
                                   std::int64_t utcOffsetMinutes = 0);
    // "yyyyMMdd-HHmm" of a saved name as "yyyy-MM-dd HH:mm"; empty for a name of another form.
    static std::string WhenOfName(std::string_view fileName);
    // Who a stored player name stands for, as the app writes it ("Player", "Chuhe level 3"); none
    // for a name from elsewhere.
    struct Seat {
        CChess::Core::PlayerType type = CChess::Core::PlayerType::Human;
        std::int32_t strength = 0;
    };
    static std::optional<Seat> SeatOf(std::string_view stored);
    // The name the app shows for a seat, in its language: "You" facing the computer, "Player" when
    // both sides are human, "Chuhe level 3" for the computer.
    static std::string ShownName(const Seat& seat, bool opponentHuman);
    // A stored name shown: the seat's own name when it is one the app wrote, else the text as stored
    // (trimmed).
    static std::string ShownName(std::string_view stored, std::string_view opponentStored);
    // "1 move", "28 moves" for a game of `plies` half-moves, counted as the move list numbers them.
    static std::size_t NumberedMoves(std::size_t plies, bool blackOpens);

    // At most `characters` characters of `text` (a UTF-8 sequence is never cut), "…" after a cut.
    static std::string Shown(std::string_view text, std::size_t characters = MAX_SHOWN_CHARACTERS);
};

}  // namespace App::Records

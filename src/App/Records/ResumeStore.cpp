#include "App/Records/ResumeStore.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fmt/format.h>

#include "App/Records/GameRecordFolder.h"
#include "CChess/Core/Models/Board.h"
#include "CChess/Core/Utils/EnumUtils.h"
#include "CChess/Core/Utils/FENUtils.h"
#include "OrvoFramework/Common/Utils/LogUtils.h"

namespace App::Records {

using CChess::Core::GameRecord;
using CChess::Core::PlayerType;
using OrvoFramework::LogUtils;

namespace {

constexpr std::int32_t MAX_STRENGTH = 5;
// Ten hours: far above any time limit the menu offers, far below an overflow.
constexpr std::int32_t MAX_SECONDS = 36000;

std::string SeatText(PlayerType type, std::int32_t strength) {
    return type == PlayerType::Human ? std::string("human") : fmt::format("computer {}", strength);
}

bool ParseInt(std::string_view text, std::int32_t& value) {
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && at == end && !text.empty();
}

bool ParseSeat(std::string_view text, PlayerType& type, std::int32_t& strength) {
    if (text == "human") {
        type = PlayerType::Human;
        strength = 0;
        return true;
    }
    constexpr std::string_view computer = "computer ";
    if (text.substr(0, computer.size()) != computer || !ParseInt(text.substr(computer.size()), strength)) {
        return false;
    }
    type = PlayerType::Computer;
    return strength >= 1 && strength <= MAX_STRENGTH;
}

bool ParseSeconds(std::string_view text, std::int32_t& seconds) {
    return ParseInt(text, seconds) && seconds >= -1 && seconds <= MAX_SECONDS;
}

// Takes the tag out of the record's further tags; false when it is missing or there more than once.
bool TakeTag(GameRecord& record, std::string_view name, std::string& value) {
    int found = 0;
    for (auto it = record.OtherTags.begin(); it != record.OtherTags.end();) {
        if (it->first == name) {
            value = it->second;
            ++found;
            it = record.OtherTags.erase(it);
        } else {
            ++it;
        }
    }
    return found == 1;
}

bool IsStoreTag(std::string_view name) {
    for (const char* tag :
         {ResumeStore::TAG_RED_PLAYER, ResumeStore::TAG_BLACK_PLAYER, ResumeStore::TAG_TIME_LIMIT,
          ResumeStore::TAG_RED_CLOCK, ResumeStore::TAG_BLACK_CLOCK, ResumeStore::TAG_GAME_COUNT}) {
        if (name == tag) {
            return true;
        }
    }
    return false;
}

// Without a limit neither clock runs; with one, a clock counts down from it.
bool ClocksFitTheLimit(const SavedGame& game) {
    if (game.GameTimeSeconds < 0) {
        return game.RedSeconds == -1 && game.BlackSeconds == -1;
    }
    const auto fits = [&game](std::int32_t seconds) {
        return seconds >= 0 && seconds <= game.GameTimeSeconds;
    };
    return fits(game.RedSeconds) && fits(game.BlackSeconds);
}

// Why a kept game has nothing left to continue (a result, or no move for the side to move); empty
// when it can go on. Its moves have been checked against the rules by the reader.
std::string WhyOver(const GameRecord& record) {
    if (record.Result != GameRecord::UNKNOWN_RESULT) {
        return "its result is " + record.Result;
    }
    const std::string start = record.StartPosition();
    auto board = CChess::Core::Board::NewGameBoard(CChess::Core::FENUtils::PositionFEN(start));
    CChess::Core::PieceColor toMove = CChess::Core::FENUtils::ActivePieceColor(start);
    for (const std::string& move : record.Moves) {
        board->MakeMove(move.substr(0, 2), move.substr(2, 2));
        toMove = CChess::Core::EnumUtils::Opponent(toMove);
    }
    if (!board->HasAnyLegalMove(toMove)) {
        return CChess::Core::EnumUtils::ToString(toMove) + " has no legal move";
    }
    return {};
}

}  // namespace

ResumeStore::ResumeStore(std::filesystem::path file, std::shared_ptr<const Platform::SystemServices> system,
                         std::shared_ptr<FileWriteQueue> writer)
    : file(std::move(file)), system(std::move(system)), writer(std::move(writer)) {}

std::filesystem::path ResumeStore::InDataFolder(const std::filesystem::path& dataFolder) {
    return dataFolder / FILE_NAME;
}

std::string ResumeStore::Serialize(const SavedGame& game) {
    GameRecord record = game.Record;
    // The store's own tags are written once, from the fields.
    std::erase_if(record.OtherTags, [](const auto& tag) { return IsStoreTag(tag.first); });
    record.OtherTags.emplace_back(TAG_RED_PLAYER, SeatText(game.PlayerRedType, game.PlayerRedStrength));
    record.OtherTags.emplace_back(TAG_BLACK_PLAYER, SeatText(game.PlayerBlackType, game.PlayerBlackStrength));
    record.OtherTags.emplace_back(TAG_TIME_LIMIT, std::to_string(game.GameTimeSeconds));
    record.OtherTags.emplace_back(TAG_RED_CLOCK, std::to_string(game.RedSeconds));
    record.OtherTags.emplace_back(TAG_BLACK_CLOCK, std::to_string(game.BlackSeconds));
    record.OtherTags.emplace_back(TAG_GAME_COUNT, std::to_string(game.GameCount));
    return record.Write();
}

std::optional<SavedGame> ResumeStore::Parse(std::string_view text, std::string& error) {
    CChess::Core::GameRecordReadResult read = GameRecord::Read(text);
    if (!read.Ok()) {
        // The reader's reason names its line already.
        error = read.Error;
        return std::nullopt;
    }
    SavedGame game;
    game.Record = std::move(*read.Record);
    std::string red;
    std::string black;
    std::string limit;
    std::string redClock;
    std::string blackClock;
    std::string count;
    const bool complete =
        TakeTag(game.Record, TAG_RED_PLAYER, red) && TakeTag(game.Record, TAG_BLACK_PLAYER, black) &&
        TakeTag(game.Record, TAG_TIME_LIMIT, limit) && TakeTag(game.Record, TAG_RED_CLOCK, redClock) &&
        TakeTag(game.Record, TAG_BLACK_CLOCK, blackClock) && TakeTag(game.Record, TAG_GAME_COUNT, count);
    if (!complete) {
        error = "a tag of the saved game is missing";
        return std::nullopt;
    }
    const bool valid = ParseSeat(red, game.PlayerRedType, game.PlayerRedStrength) &&
                       ParseSeat(black, game.PlayerBlackType, game.PlayerBlackStrength) &&
                       ParseSeconds(limit, game.GameTimeSeconds) && ParseSeconds(redClock, game.RedSeconds) &&
                       ParseSeconds(blackClock, game.BlackSeconds) && ParseInt(count, game.GameCount) &&
                       game.GameCount >= 1;
    if (!valid || !ClocksFitTheLimit(game)) {
        error = "a tag of the saved game has a value it cannot have";
        return std::nullopt;
    }
    if (const std::string over = WhyOver(game.Record); !over.empty()) {
        error = "the game is over: " + over;
        return std::nullopt;
    }
    return game;
}

bool ResumeStore::Save(const SavedGame& game) const {
    if (writer) {
        // Written from the record by the writer's thread: writing it out replays every move.
        writer->Post(file.string(), [file = file, system = system, game] {
            try {
                Write(file, *system, Serialize(game));
            } catch (const std::invalid_argument& invalid) {
                LogUtils::Error(LOG_TAG, std::string("the game cannot be kept: ") + invalid.what());
            }
        });
        return true;
    }
    std::string text;
    try {
        text = Serialize(game);
    } catch (const std::invalid_argument& invalid) {
        LogUtils::Error(LOG_TAG, std::string("the game cannot be kept: ") + invalid.what());
        return false;
    }
    return Write(file, *system, text);
}

bool ResumeStore::Write(const std::filesystem::path& file, const Platform::SystemServices& system,
                        const std::string& text) {
    std::error_code folderError;
    std::filesystem::create_directories(file.parent_path(), folderError);
    std::string error;
    if (!system.WriteFileAtomically(file, text, error)) {
        LogUtils::Error(LOG_TAG, "the game cannot be kept: " + error);
        return false;
    }
    return true;
}

void ResumeStore::Flush() const {
    if (writer) {
        writer->Flush();
    }
}

std::optional<SavedGame> ResumeStore::Load() const {
    Flush();
    if (!HasGame()) {
        return std::nullopt;
    }
    std::string error;
    std::error_code sizeError;
    const std::uintmax_t size = std::filesystem::file_size(file, sizeError);
    std::optional<SavedGame> game;
    if (sizeError || size > GameRecordFolder::MAX_RECORD_BYTES) {
        error = "it is larger than a game can be";
    } else {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream contents;
        contents << in.rdbuf();
        game = Parse(contents.str(), error);
    }
    if (!game) {
        LogUtils::Warning(LOG_TAG, "the kept game is not offered: " + error);
    }
    return game;
}

void ResumeStore::Clear() const {
    if (writer) {
        writer->Post(file.string(), [file = file] { Remove(file); });
        return;
    }
    Remove(file);
}

void ResumeStore::Remove(const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::remove(file, error);
}

bool ResumeStore::HasGame() const {
    Flush();
    std::error_code error;
    return std::filesystem::is_regular_file(file, error);
}

}  // namespace App::Records

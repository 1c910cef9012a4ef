#include "App/Records/GameRecordFolder.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <system_error>
#include <tuple>

#include <fmt/format.h>

namespace App::Records {

using CChess::Core::GameRecord;
using CChess::Core::GameRecordReadResult;

namespace {

// Longest file name accepted when opening; ours are well below it.
constexpr std::size_t MAX_FILE_NAME = 120;
constexpr std::string_view STAMP_PATTERN = "yyyyMMdd-HHmm";
// Attempts at a free name before giving up (a folder with that many games of one minute is not real).
constexpr int MAX_NAME_ATTEMPTS = 100;

bool IsAsciiAlphanumeric(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Letters and digits kept, anything else (separators, dots, bytes of other scripts) one '-'.
std::string FileNamePart(std::string_view name) {
    std::string part;
    for (const char c : name) {
        if (part.size() >= GameRecordFolder::MAX_NAME_PART) {
            break;
        }
        if (IsAsciiAlphanumeric(c)) {
            part += c;
        } else if (!part.empty() && part.back() != '-') {
            part += '-';
        }
    }
    while (!part.empty() && part.back() == '-') {
        part.pop_back();
    }
    return part.empty() ? std::string("player") : part;
}

// What orders the listing: the save's minute from the name, the name without its copy number, and
// the copy number ("_2", "_3": Save numbers a taken name upwards, so a higher number is a later save).
struct ListKey {
    std::string stamp;
    std::string base;
    int copy = 1;
    std::string name;

    auto Tie() const { return std::tie(stamp, base, copy, name); }
};

bool AllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

ListKey KeyOf(const std::string& name) {
    ListKey key;
    key.name = name;
    const std::string_view extension = GameRecordFolder::EXTENSION;
    std::string_view stem = name;
    if (stem.size() >= extension.size() && stem.substr(stem.size() - extension.size()) == extension) {
        stem.remove_suffix(extension.size());
    }
    key.stamp = std::string(GameRecordFolder::StampOf(name));
    key.base = std::string(stem);
    const std::size_t mark = stem.rfind('_');
    constexpr std::size_t MAX_COPY_DIGITS = 3;
    if (mark != std::string_view::npos && mark > key.stamp.size()) {
        const std::string_view number = stem.substr(mark + 1);
        if (AllDigits(number) && number.size() <= MAX_COPY_DIGITS) {
            key.copy = std::stoi(std::string(number));
            key.base = std::string(stem.substr(0, mark));
        }
    }
    return key;
}

GameRecordReadResult Failure(std::string error) {
    GameRecordReadResult result;
    result.Error = std::move(error);
    return result;
}

}  // namespace

GameRecordFolder::GameRecordFolder(std::filesystem::path folder,
                                   std::shared_ptr<const Platform::SystemServices> system,
                                   std::shared_ptr<FileWriteQueue> writer)
    : folder(std::move(folder)), system(std::move(system)), writer(std::move(writer)) {}

std::filesystem::path GameRecordFolder::InDataFolder(const std::filesystem::path& dataFolder) {
    return dataFolder / FOLDER_NAME;
}

std::string GameRecordFolder::FileNameFor(const GameRecord& record, const Platform::DateTime& when) {
    return fmt::format("{}_{}_vs_{}{}", when.Format(STAMP_PATTERN), FileNamePart(record.Red),
                       FileNamePart(record.Black), EXTENSION);
}

std::string_view GameRecordFolder::StampOf(std::string_view name) {
    // yyyyMMdd-HHmm followed by the '_' before the players.
    constexpr std::size_t STAMP = 13;
    constexpr std::size_t DAY = 8;
    if (name.size() <= STAMP || name[STAMP] != '_' || name[DAY] != '-') {
        return {};
    }
    if (!AllDigits(name.substr(0, DAY)) || !AllDigits(name.substr(DAY + 1, STAMP - DAY - 1))) {
        return {};
    }
    const std::string_view stamp = name.substr(0, STAMP);
    return Platform::DateTime::ParseExact(stamp, STAMP_PATTERN) ? stamp : std::string_view();
}

bool GameRecordFolder::IsPlainRecordName(std::string_view name) {
    const std::string_view extension = EXTENSION;
    if (name.size() <= extension.size() || name.size() > MAX_FILE_NAME || name.front() == '.') {
        return false;
    }
    if (name.substr(name.size() - extension.size()) != extension) {
        return false;
    }
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return IsAsciiAlphanumeric(c) || c == '-' || c == '_' || c == '.'; });
}

std::optional<std::string> GameRecordFolder::Save(const GameRecord& record, const Platform::DateTime& when,
                                                  CChess::Core::NotationStyle style, std::string& error,
                                                  Written written) const {
    // Made here, not by the writer: the folder is there once Save has named a record of it.
    std::error_code folderError;
    std::filesystem::create_directories(folder, folderError);
    if (folderError) {
        error = "cannot make the folder " + folder.string() + ": " + folderError.message();
        return std::nullopt;
    }
    std::optional<std::string> name = FreeName(record, when, error);
    if (!name) {
        return std::nullopt;
    }
    if (writer) {
        // Written out by the writer's thread: writing a record in a notation replays every move.
        writer->Post((folder / *name).string(), [folder = folder, name = *name, system = system, record,
                                                 style, written = std::move(written)] {
            std::string failure;
            Write(folder / name, *system, record, style, failure);
            if (written) {
                written(name, failure);
            }
        });
        return name;
    }
    if (!Write(folder / *name, *system, record, style, error)) {
        return std::nullopt;
    }
    if (written) {
        written(*name, {});
    }
    return name;
}

std::optional<std::string> GameRecordFolder::FreeName(const GameRecord& record,
                                                      const Platform::DateTime& when,
                                                      std::string& error) const {
    const std::string base = FileNameFor(record, when);
    const std::string stem = base.substr(0, base.size() - std::string_view(EXTENSION).size());
    for (int attempt = 1; attempt <= MAX_NAME_ATTEMPTS; ++attempt) {
        const std::string name = attempt == 1 ? base : fmt::format("{}_{}{}", stem, attempt, EXTENSION);
        // Asked of the writer first: once it has let go of a name, its file is on disk.
        if (IsPending(name)) {
            continue;
        }
        std::error_code existsError;
        if (std::filesystem::exists(folder / name, existsError) || existsError) {
            continue;
        }
        return name;
    }
    error = "no free file name for " + base;
    return std::nullopt;
}

bool GameRecordFolder::Write(const std::filesystem::path& file, const Platform::SystemServices& system,
                             const GameRecord& record, CChess::Core::NotationStyle style,
                             std::string& error) {
    std::string text;
    try {
        text = record.Write(style);
    } catch (const std::invalid_argument& invalid) {
        error = invalid.what();
        return false;
    }
    return system.WriteFileAtomically(file, text, error);
}

bool GameRecordFolder::IsPending(const std::string& name) const {
    return writer && writer->IsPending((folder / name).string());
}

bool GameRecordFolder::Holds(std::string_view name) const {
    if (!IsPlainRecordName(name)) {
        return false;
    }
    if (IsPending(std::string(name))) {
        return true;
    }
    std::error_code error;
    return std::filesystem::is_regular_file(
        std::filesystem::symlink_status(folder / std::string(name), error));
}

void GameRecordFolder::Flush() const {
    if (writer) {
        writer->Flush();
    }
}

bool GameRecordFolder::ListsBefore(const std::string& first, const std::string& second) {
    return KeyOf(first).Tie() > KeyOf(second).Tie();
}

std::vector<std::string> GameRecordFolder::List() const {
    Flush();
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        std::error_code typeError;
        // A link is not followed: the list names only files that are really in the folder.
        if (IsPlainRecordName(name) && std::filesystem::is_regular_file(it->symlink_status(typeError))) {
            names.push_back(name);
        }
    }
    std::vector<ListKey> keys;
    keys.reserve(names.size());
    for (const std::string& name : names) {
        keys.push_back(KeyOf(name));
    }
    std::sort(keys.begin(), keys.end(), [](const ListKey& a, const ListKey& b) { return a.Tie() > b.Tie(); });
    // (ListsBefore is the same order, one pair at a time.)
    for (std::size_t index = 0; index < keys.size(); ++index) {
        names[index] = std::move(keys[index].name);
    }
    return names;
}

GameRecordReadResult GameRecordFolder::Open(std::string_view name) const {
    Flush();
    if (!IsPlainRecordName(name)) {
        return Failure("not a record name of the folder: the name must be a plain .pgn file name");
    }
    const std::filesystem::path file = folder / std::string(name);
    std::error_code error;
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(file, error))) {
        // A link could lead anywhere; the folder's records are its own files.
        return Failure(std::string(name) + " is not a record file of the folder");
    }
    return ReadFile(file);
}

bool GameRecordFolder::Remove(std::string_view name, std::string& error) const {
    // A record saved a moment ago is deleted once it is there, not before (it would come back).
    Flush();
    if (!IsPlainRecordName(name)) {
        error = "not a record name of the folder";
        return false;
    }
    const std::filesystem::path file = folder / std::string(name);
    std::error_code status;
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(file, status))) {
        error = std::string(name) + " is not a record file of the folder";
        return false;
    }
    std::error_code removeError;
    if (!std::filesystem::remove(file, removeError)) {
        error = std::string(name) + ": " + (removeError ? removeError.message() : "not removed");
        return false;
    }
    return true;
}

std::optional<Platform::DateTime> GameRecordFolder::WrittenAt(std::string_view name) const {
    Flush();
    if (!IsPlainRecordName(name)) {
        return std::nullopt;
    }
    std::error_code error;
    const auto written = std::filesystem::last_write_time(folder / std::string(name), error);
    if (error) {
        return std::nullopt;
    }
    // The file clock's distance from now carried over to the system clock: file_clock::to_sys is
    // missing from the page's C++ library, and the two clocks tick alike. Rounded to the
    // millisecond, so that the moment between the two readings of now does not move a file
    // written on the minute into the minute before.
    const auto since1970 = std::chrono::duration_cast<std::chrono::system_clock::duration>(
                               written - std::chrono::file_clock::now()) +
                           std::chrono::system_clock::now().time_since_epoch();
    // (A time beyond the calendar, a file set to the year 30000, is held at its end.)
    return Platform::DateTime::FromUnixMicroseconds(
        std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::round<std::chrono::milliseconds>(since1970))
            .count());
}

GameRecordReadResult GameRecordFolder::ReadFile(const std::filesystem::path& file) {
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (error || !std::filesystem::is_regular_file(status)) {
        return Failure(file.filename().string() + " is not a record file that can be read");
    }
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size > MAX_RECORD_BYTES) {
        return Failure(fmt::format("{} is larger than a game record can be ({} bytes at most)",
                                   file.filename().string(), MAX_RECORD_BYTES));
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    if (!in || in.bad()) {
        return Failure(file.filename().string() + " could not be read");
    }
    const std::string text = contents.str();
    GameRecordReadResult read = GameRecord::Read(text);
    if (read.Ok() && read.Record->Moves.empty() && text.find('[') == std::string::npos) {
        // The reader takes any text without a tag or a move as an empty game; no one saves that.
        return Failure(file.filename().string() + (text.empty() ? " is empty" : " holds no game"));
    }
    return read;
}

}  // namespace App::Records

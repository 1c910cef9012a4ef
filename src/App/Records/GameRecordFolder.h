#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "App/Records/FileWriteQueue.h"
#include "CChess/Core/Data/NotationStyle.h"
#include "CChess/Core/Models/GameRecord.h"
#include "CChess/Core/Models/GameRecordReadResult.h"
#include "Platform/Application/SystemServices.h"
#include "Platform/Clock/DateTime.h"

namespace App::Records {

// The folder of saved games (a "records" folder in the user's data folder). Files are named by the
// game's date and players; a name that comes from outside (a player's name, a file name asked for)
// is never used as a path before it has been reduced to a plain file name inside this folder.
//
// With a writer, records are written on its thread (the frame loop never waits for the disk), and
// everything that reads the folder (the list, a record, its time, a delete) first waits for what was
// posted, so it finds the folder as it was asked to be.
class GameRecordFolder {
  public:
    static constexpr const char* LOG_TAG = "GameRecordFolder";
    static constexpr const char* FOLDER_NAME = "records";
    static constexpr const char* EXTENSION = ".pgn";
    // A record file larger than this is refused unread: a real game is a few kilobytes.
    static constexpr std::uintmax_t MAX_RECORD_BYTES = 1U << 20U;
    // Longest part of a file name taken from one player's name.
    static constexpr std::size_t MAX_NAME_PART = 24;

    // What became of the record Save named `name`: an empty `error` once it is on disk, else the
    // reason it is not. Called on the writer's thread when there is one.
    using Written = std::function<void(const std::string& name, const std::string& error)>;

    GameRecordFolder(std::filesystem::path folder, std::shared_ptr<const Platform::SystemServices> system,
                     std::shared_ptr<FileWriteQueue> writer = nullptr);
    // The folder inside an app's data folder.
    static std::filesystem::path InDataFolder(const std::filesystem::path& dataFolder);

    const std::filesystem::path& Folder() const { return folder; }

    // "20261223-1731_Player_vs_Chuhe-level-3.pgn": date and time, then the players reduced to
    // letters, digits and '-' (anything else becomes '-', runs of it one). Save adds "_2", "_3", ...
    // to a name that is taken; '_' never comes from a player's name, so the number reads back.
    static std::string FileNameFor(const CChess::Core::GameRecord& record, const Platform::DateTime& when);
    // True for a name that can only mean a file directly inside the folder: no separator, no
    // leading dot, no control byte, the record extension, not too long.
    static bool IsPlainRecordName(std::string_view name);
    // The "yyyyMMdd-HHmm" a saved name starts with; empty for a name of another form or one whose
    // date is not a date (a month 99): such a name is listed as one without a date.
    static std::string_view StampOf(std::string_view name);
    // Whether List puts record name `first` before `second` (newer first).
    static bool ListsBefore(const std::string& first, const std::string& second);

    // Writes the record atomically under a fresh name (a number is added when the name is taken, or
    // when a record of that name is still to be written); the file name, or nullopt with the reason
    // in `error`. With a writer the name comes at once and the write follows on its thread; either
    // way `written` hears how the write of a named record went.
    std::optional<std::string> Save(const CChess::Core::GameRecord& record, const Platform::DateTime& when,
                                    CChess::Core::NotationStyle style, std::string& error,
                                    Written written = {}) const;
    // Whether the folder has a record of this name, or will have once the writer has written it;
    // without waiting for the writer.
    bool Holds(std::string_view name) const;
    // Waits until the writer has written everything posted so far.
    void Flush() const;
    // The record files of the folder (no links), newest first: by the minute in the name, a later copy of one
    // name before an earlier one; names without a date last.
    std::vector<std::string> List() const;
    // When a record of the folder was last written (UTC); nullopt when the file cannot tell.
    std::optional<Platform::DateTime> WrittenAt(std::string_view name) const;
    // Reads a record of the folder by its file name; a name that is not plain, or a link, is refused.
    CChess::Core::GameRecordReadResult Open(std::string_view name) const;
    // Deletes a record of the folder by its file name (a plain name of a regular file, never a
    // link or anything outside); false with the reason in `error`.
    bool Remove(std::string_view name, std::string& error) const;

    // Reads a record file the player named (`cchess --open FILE`): a regular file of at most
    // MAX_RECORD_BYTES that holds a game (an empty file, or one without a tag or a move, is none);
    // its errors carry line 0 when the file itself could not be read.
    static CChess::Core::GameRecordReadResult ReadFile(const std::filesystem::path& file);

  private:
    // A name of the record not taken on disk nor by a write still to come.
    std::optional<std::string> FreeName(const CChess::Core::GameRecord& record,
                                        const Platform::DateTime& when, std::string& error) const;
    bool IsPending(const std::string& name) const;
    static bool Write(const std::filesystem::path& file, const Platform::SystemServices& system,
                      const CChess::Core::GameRecord& record, CChess::Core::NotationStyle style,
                      std::string& error);

    std::filesystem::path folder;
    std::shared_ptr<const Platform::SystemServices> system;
    std::shared_ptr<FileWriteQueue> writer;
};

}  // namespace App::Records

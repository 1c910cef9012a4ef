#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "App/Records/FileWriteQueue.h"
#include "App/Records/SavedGame.h"
#include "Platform/Application/SystemServices.h"

namespace App::Records {

// Keeps the unfinished game in one file of the data folder so that the next start can offer it.
// Every save replaces the file atomically, so a kill at any moment leaves the old or the new game,
// never a torn one; a file that does not read back as a whole game (damaged, or written by something
// else) is reported and ignored. The file is a game record with the seats and clocks as extra tags,
// so every move in it is checked against the rules when it is read.
class ResumeStore {
  public:
    static constexpr const char* LOG_TAG = "ResumeStore";
    static constexpr const char* FILE_NAME = "last-game.pgn";
    static constexpr const char* TAG_RED_PLAYER = "RedPlayer";
    static constexpr const char* TAG_BLACK_PLAYER = "BlackPlayer";
    static constexpr const char* TAG_TIME_LIMIT = "TimeLimit";
    static constexpr const char* TAG_RED_CLOCK = "RedClock";
    static constexpr const char* TAG_BLACK_CLOCK = "BlackClock";
    static constexpr const char* TAG_GAME_COUNT = "GameCount";

    // With a `writer`, saving and forgetting happen on its thread (the newest state wins); reading
    // first waits for what was posted. Without one, on the caller's thread.
    ResumeStore(std::filesystem::path file, std::shared_ptr<const Platform::SystemServices> system,
                std::shared_ptr<FileWriteQueue> writer = nullptr);
    static std::filesystem::path InDataFolder(const std::filesystem::path& dataFolder);

    // False when the game cannot be kept; with a writer, a failed write is only logged.
    bool Save(const SavedGame& game) const;
    std::optional<SavedGame> Load() const;
    // Forgets the stored game (it ended, or the player left it).
    void Clear() const;
    bool HasGame() const;
    // Waits until the writer has written everything posted so far.
    void Flush() const;

    static std::string Serialize(const SavedGame& game);
    // nullopt with the reason in `error` for a text that is not a whole saved game.
    static std::optional<SavedGame> Parse(std::string_view text, std::string& error);

    const std::filesystem::path& File() const { return file; }

  private:
    static bool Write(const std::filesystem::path& file, const Platform::SystemServices& system,
                      const std::string& text);
    static void Remove(const std::filesystem::path& file);

    std::filesystem::path file;
    std::shared_ptr<const Platform::SystemServices> system;
    std::shared_ptr<FileWriteQueue> writer;
};

}  // namespace App::Records

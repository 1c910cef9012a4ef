#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "Platform/Application/SystemServices.h"
#include "Platform/Storage/PreferenceData.h"

namespace Platform {

// Stored preferences: integers and texts by key, kept in memory and written to one file on Save.
// Every save replaces the file atomically, so a crash or a kill at any moment leaves the old or the
// new contents. A damaged or unreadable file is reported in the log, kept aside under another name,
// and the store starts empty; nothing here throws into the game. Without a file the store lives in
// memory only (tests, a device without a data folder), and so it does when the file is not a
// regular file (a pipe, a device), which is left alone.
class PreferenceStore {
  public:
    // Damaged files kept aside, newest first: FILE.damaged, FILE.damaged.1, FILE.damaged.2.
    static constexpr int DAMAGED_COPIES = 3;

    PreferenceStore() = default;
    // Reads `file` at once; Save writes it through `system`, which stays with the store.
    PreferenceStore(std::filesystem::path file, std::shared_ptr<const SystemServices> system);

    bool HasKey(std::string_view key) const;
    // A key that holds a text reads as the default integer, and the other way round.
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    void SetInt(std::string_view key, int32_t value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the store to its file; false (and a log line) when that failed.
    bool Save();

    const std::filesystem::path& File() const { return file; }
    const PreferenceData& Data() const { return data; }

  private:
    void Load();
    void KeepDamagedFile(const std::string& reason);

    std::filesystem::path file;
    std::shared_ptr<const SystemServices> system;
    PreferenceData data;
    bool inMemoryOnly = false;  // the file is not a regular one: it is never read or replaced
};

}  // namespace Platform

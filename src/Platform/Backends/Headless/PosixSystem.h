#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Platform {

// The few operating-system services the runtime needs on desktop systems (Linux, macOS), kept in
// one place so that nothing else calls the OS: where the user's data goes, writing a file so that a
// crash leaves the old or the new contents, and the device's language.
class PosixSystem {
  public:
    // What a temporary's name carries after the name of the file it will replace.
    static constexpr const char* TEMPORARY_MARK = ".tmp-";

    // $XDG_DATA_HOME/<app>, else ~/.local/share/<app>; empty when neither is known.
    static std::filesystem::path UserDataFolder(std::string_view appName);

    // Writes `bytes` to a temporary file of its own beside `file` (FILE.tmp-XXXXXX, created
    // exclusively), syncs it, renames it over `file` and syncs the folder. On failure `file` keeps
    // its old contents and `error` says why.
    static bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                                    std::string& error);

    // Locks `folder` for this process with an exclusive lock on <folder>/instance.lock (which also
    // names the owning process): the lock's descriptor, held until ReleaseFolder or the process
    // ends, or -1 with the reason in `error` (another process owns it, or it cannot be locked).
    static int LockFolder(const std::filesystem::path& folder, std::string& error);
    static void ReleaseFolder(int lock);
    // Removes the temporaries (FILE.tmp-XXXXXX, and FILE.tmp of older builds) that writes cut short
    // left in `folder` and its subfolders; only safe while this process owns the folder. Returns how
    // many were removed.
    static int RemoveLeftoverTemporaries(const std::filesystem::path& folder);

    // The language part of the user's locale (LC_ALL, LC_MESSAGES, LANG), such as "zh_CN" or "en_US";
    // empty for the C/POSIX locale or when none is set.
    static std::string DeviceLocale();
};

}  // namespace Platform

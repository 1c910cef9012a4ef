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
    // $XDG_DATA_HOME/<app>, else ~/.local/share/<app>; empty when neither is known.
    static std::filesystem::path UserDataFolder(std::string_view appName);

    // Writes `bytes` to a temporary file beside `file`, syncs it, renames it over `file` and syncs
    // the folder. On failure `file` keeps its old contents and `error` says why.
    static bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                                    std::string& error);

    // The language part of the user's locale (LC_ALL, LC_MESSAGES, LANG), such as "zh_CN" or "en_US";
    // empty for the C/POSIX locale or when none is set.
    static std::string DeviceLocale();
};

}  // namespace Platform

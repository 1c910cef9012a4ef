#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Application/EdgeInsets.h"

namespace Platform {

// The operating system's services the runtime needs, one implementation per backend (POSIX for
// the desktop, the headless host and the web page; an in-memory one until a host installs its
// own), so that nothing above the backends calls the OS. Calls may come from any thread.
class SystemServices {
  public:
    virtual ~SystemServices() = default;

    // Where this app's files live for this user; empty when the device has no such place.
    virtual std::filesystem::path UserDataFolder(std::string_view appName) const = 0;
    // The device's language and region, such as "zh_CN" or "en_US"; empty when unknown.
    virtual std::string DeviceLocale() const = 0;
    // Writes `bytes` so that a crash at any moment leaves the old or the new contents; false with
    // the reason in `error` when that failed.
    virtual bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                                     std::string& error) const = 0;
    // Makes this process the only owner of `folder` for as long as these services live, so that
    // two instances of the app never write one folder's files; then removes what writes that a
    // crash or a kill cut short left behind. False, with the reason in `error`, when another
    // process owns the folder or it cannot be locked.
    virtual bool OwnDataFolder(const std::filesystem::path& folder, std::string& error) const = 0;
    // An id of this install, the same on every run: kept in `dataFolder` (created on first use),
    // or for this run only when the folder is empty.
    virtual std::string DeviceUniqueIdentifier(const std::filesystem::path& dataFolder) const = 0;
    // How far the device's notch, camera island, home bar or rounded corners reach into the app's
    // window, in the window's points (CSS pixels in a web page, as its safe-area insets say);
    // nullopt when the system does not say (a desktop window, whose safe area is all of it). The
    // window backend reads it every frame, so a rotation's new insets apply at once.
    virtual std::optional<EdgeInsets> SafeAreaInsets() const { return std::nullopt; }
};

}  // namespace Platform

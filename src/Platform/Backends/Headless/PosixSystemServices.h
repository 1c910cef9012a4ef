#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Application/RunIdentifier.h"
#include "Platform/Application/SystemServices.h"

namespace Platform {

// The system services of a POSIX system (Linux, macOS, the web page's emulated file system),
// through PosixSystem. The install id is kept in <data folder>/device_id; an owned folder's lock
// is <data folder>/instance.lock.
class PosixSystemServices : public SystemServices {
  public:
    std::filesystem::path UserDataFolder(std::string_view appName) const override;
    std::string DeviceLocale() const override;
    bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                             std::string& error) const override;
    bool OwnDataFolder(const std::filesystem::path& folder, std::string& error) const override;
    std::string DeviceUniqueIdentifier(const std::filesystem::path& dataFolder) const override;

    PosixSystemServices() = default;
    ~PosixSystemServices() override;
    PosixSystemServices(const PosixSystemServices&) = delete;
    PosixSystemServices& operator=(const PosixSystemServices&) = delete;

  private:
    mutable std::mutex mutex;              // over the folder locks and the kept id's file
    mutable RunIdentifier runId;           // when there is no folder to keep one in, or it failed
    mutable std::vector<int> folderLocks;  // open for as long as the folders are owned
};

}  // namespace Platform

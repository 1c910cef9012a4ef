#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "Platform/Application/SystemServices.h"

namespace Platform {

// The system services of a POSIX system (Linux, macOS, the web page's emulated file system),
// through PosixSystem. The install id is kept in <data folder>/device_id.
class PosixSystemServices : public SystemServices {
  public:
    std::filesystem::path UserDataFolder(std::string_view appName) const override;
    std::string DeviceLocale() const override;
    bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                             std::string& error) const override;
    std::string DeviceUniqueIdentifier(const std::filesystem::path& dataFolder) const override;

  private:
    mutable std::mutex mutex;
    mutable std::string runId;  // when there is no folder to keep one in
};

}  // namespace Platform

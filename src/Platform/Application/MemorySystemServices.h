#pragma once

#include <string>

#include "Platform/Application/RunIdentifier.h"
#include "Platform/Application/SystemServices.h"

namespace Platform {

// A device without files: no data folder, no locale, nothing can be written, and an id that lasts
// as long as this object. A runtime starts with it, so that nothing reaches the OS until a host
// says which system it runs on.
class MemorySystemServices : public SystemServices {
  public:
    std::filesystem::path UserDataFolder(std::string_view appName) const override;
    std::string DeviceLocale() const override;
    bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                             std::string& error) const override;
    bool OwnDataFolder(const std::filesystem::path& folder, std::string& error) const override;
    std::string DeviceUniqueIdentifier(const std::filesystem::path& dataFolder) const override;

  private:
    mutable RunIdentifier runId;
};

}  // namespace Platform

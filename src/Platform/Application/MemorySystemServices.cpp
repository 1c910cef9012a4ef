#include "Platform/Application/MemorySystemServices.h"

namespace Platform {

std::filesystem::path MemorySystemServices::UserDataFolder(std::string_view) const {
    return {};
}

std::string MemorySystemServices::DeviceLocale() const {
    return {};
}

bool MemorySystemServices::WriteFileAtomically(const std::filesystem::path& file, std::string_view,
                                               std::string& error) const {
    error = "no file system to write " + file.string() + " to";
    return false;
}

bool MemorySystemServices::OwnDataFolder(const std::filesystem::path& folder, std::string& error) const {
    error = "no file system to keep " + folder.string() + " in";
    return false;
}

std::string MemorySystemServices::DeviceUniqueIdentifier(const std::filesystem::path&) const {
    return runId.Get();
}

}  // namespace Platform

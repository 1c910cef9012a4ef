#include "Platform/Backends/Headless/PosixSystemServices.h"

#include <fstream>
#include <system_error>

#include "Platform/Application/DeviceIdentifier.h"
#include "Platform/Backends/Headless/PosixSystem.h"
#include "Platform/Log/Log.h"

namespace Platform {
namespace {

std::string ReadStoredId(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return {};  // a pipe could block for good
    std::ifstream in(file, std::ios::binary);
    std::string text;
    std::getline(in, text);
    return DeviceIdentifier::IsWellFormed(text) ? text : std::string();
}

}  // namespace

std::filesystem::path PosixSystemServices::UserDataFolder(std::string_view appName) const {
    return PosixSystem::UserDataFolder(appName);
}

std::string PosixSystemServices::DeviceLocale() const {
    return PosixSystem::DeviceLocale();
}

bool PosixSystemServices::WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                                              std::string& error) const {
    return PosixSystem::WriteFileAtomically(file, bytes, error);
}

PosixSystemServices::~PosixSystemServices() {
    for (const int lock : folderLocks)
        PosixSystem::ReleaseFolder(lock);
}

bool PosixSystemServices::OwnDataFolder(const std::filesystem::path& folder, std::string& error) const {
    const int lock = PosixSystem::LockFolder(folder, error);
    if (lock < 0) return false;
    {
        std::lock_guard guard(mutex);
        folderLocks.push_back(lock);
    }
    const int removed = PosixSystem::RemoveLeftoverTemporaries(folder);
    if (removed > 0)
        Log::Info("Data folder: removed " + std::to_string(removed) +
                  " temporary file(s) that an interrupted save left");
    return true;
}

std::string PosixSystemServices::DeviceUniqueIdentifier(const std::filesystem::path& dataFolder) const {
    if (dataFolder.empty()) return runId.Get();
    std::lock_guard lock(mutex);
    const std::filesystem::path file = dataFolder / "device_id";
    if (std::string stored = ReadStoredId(file); !stored.empty()) return stored;
    // It could not be kept before: the same one for this run.
    if (std::string unkept = runId.IfAny(); !unkept.empty()) return unkept;
    std::error_code statusError;
    if (const auto type = std::filesystem::status(file, statusError).type();
        type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::regular &&
        !statusError) {
        Log::Warning("Device id: " + file.string() +
                     " is not a regular file; it is left alone and the id lasts this run");
        return runId.Get();
    }
    // First run, or a damaged file: a new id, kept for the next runs.
    std::string id = DeviceIdentifier::Generate();
    std::error_code folderError;
    std::filesystem::create_directories(dataFolder, folderError);
    std::string error;
    if (!PosixSystem::WriteFileAtomically(file, id + "\n", error)) {
        Log::Warning("Device id: cannot keep it: " + error);
        return runId.Keep(std::move(id));
    }
    return id;
}

}  // namespace Platform

#include "Platform/Backends/Headless/PosixSystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace Platform {
namespace {

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

std::string ErrnoText(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::filesystem::path PosixSystem::UserDataFolder(std::string_view appName) {
    std::filesystem::path base = Env("XDG_DATA_HOME");
    if (base.empty() || base.is_relative()) {
        const std::string home = Env("HOME");
        if (home.empty()) return {};
        base = std::filesystem::path(home) / ".local" / "share";
    }
    return base / std::string(appName);
}

bool PosixSystem::WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                                      std::string& error) {
    const std::filesystem::path temporary = file.string() + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = ErrnoText("cannot create " + temporary.string());
        return false;
    }
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    if (!written) error = ErrnoText("cannot write " + temporary.string());
    if (::close(fd) != 0 && written) error = ErrnoText("cannot close " + temporary.string());
    if (!written || !error.empty()) {
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        error = ErrnoText("cannot replace " + file.string());
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolder(file.parent_path());
    return true;
}

std::string PosixSystem::DeviceLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        std::string value = Env(name);
        if (value.empty()) continue;
        value = value.substr(0, value.find_first_of(".@"));
        if (value == "C" || value == "POSIX") return {};
        return value;
    }
    return {};
}

}  // namespace Platform

#include "Platform/Backends/Headless/PosixSystem.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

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

constexpr const char* LOCK_FILE = "instance.lock";

// The process id that the owner wrote into the lock file, or empty.
std::string LockOwner(int fd) {
    char text[24] = {};
    const ssize_t read = ::pread(fd, text, sizeof text - 1, 0);
    std::string owner;
    for (ssize_t i = 0; i < read && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        owner += text[i];
    return owner;
}

bool IsLeftoverTemporary(const std::string& name) {
    const std::string_view mark = PosixSystem::TEMPORARY_MARK;
    const size_t suffix = 6;  // mkostemp's XXXXXX
    if (name.size() > mark.size() + suffix &&
        name.compare(name.size() - suffix - mark.size(), mark.size(), mark) == 0)
        return true;
    return name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0;  // older builds
}

}  // namespace

int PosixSystem::LockFolder(const std::filesystem::path& folder, std::string& error) {
    const std::filesystem::path path = folder / LOCK_FILE;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) {
        error = ErrnoText("cannot lock the data folder with " + path.string());
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        error = "cannot lock the data folder: " + path.string() + " is not a regular file";
        return -1;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int reason = errno;
        const std::string owner = LockOwner(fd);
        ::close(fd);
        if (reason == EWOULDBLOCK) {
            error = "the data folder " + folder.string() + " is in use by another instance" +
                    (owner.empty() ? std::string() : " (process " + owner + ")");
        } else {
            errno = reason;
            error = ErrnoText("cannot lock the data folder with " + path.string());
        }
        return -1;
    }
    // Only for the message of a second instance: the lock itself is what excludes it.
    const std::string self = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, self.data(), self.size(), 0);
    return fd;
}

void PosixSystem::ReleaseFolder(int lock) {
    if (lock >= 0) ::close(lock);
}

int PosixSystem::RemoveLeftoverTemporaries(const std::filesystem::path& folder) {
    int removed = 0;
    std::error_code error;
    std::filesystem::recursive_directory_iterator entries(folder, error);
    for (; !error && entries != std::filesystem::recursive_directory_iterator(); entries.increment(error)) {
        if (entries.depth() >= 3) entries.disable_recursion_pending();
        std::error_code ignored;
        if (!entries->is_regular_file(ignored) || entries->is_symlink(ignored)) continue;
        if (!IsLeftoverTemporary(entries->path().filename().string())) continue;
        if (std::filesystem::remove(entries->path(), ignored)) ++removed;
    }
    return removed;
}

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
    // A name of its own for every write, created exclusively beside the file (a rename does not
    // cross file systems): two writers of one file, two instances or two threads, never write into
    // each other's temporary, so the file is always one writer's whole contents.
    std::string name = file.string() + TEMPORARY_MARK + "XXXXXX";
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    const std::filesystem::path temporary = name;
    if (fd < 0) {
        error = ErrnoText("cannot create a temporary file beside " + file.string());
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

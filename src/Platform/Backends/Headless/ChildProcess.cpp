#include "Platform/Backends/Headless/ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <filesystem>

extern char** environ;

namespace Platform {

std::optional<ChildProcess> ChildProcess::Start(const std::vector<std::string>& arguments,
                                                std::string& error) {
    if (arguments.empty()) {
        error = "no program to start";
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        error = arguments[0] + ": " + std::strerror(spawned);
        return std::nullopt;
    }
    return ChildProcess(pid);
}

std::string ChildProcess::SelfPath() {
    std::error_code error;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept : pid(other.pid) {
    other.pid = -1;
}

ChildProcess::~ChildProcess() {
    if (pid > 0) Wait();
}

int ChildProcess::Wait() {
    if (pid <= 0) return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    pid = -1;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

}  // namespace Platform

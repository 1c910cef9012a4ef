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
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        error = std::string("pipe: ") + std::strerror(errno);
        return std::nullopt;
    }
    // Only the child's copy of the write end stays open in it, as its standard output.
    fcntl(pipeEnds[0], F_SETFD, FD_CLOEXEC);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        error = arguments[0] + ": " + std::strerror(spawned);
        return std::nullopt;
    }
    return ChildProcess(pid, pipeEnds[0]);
}

std::string ChildProcess::SelfPath() {
    std::error_code error;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept : pid(other.pid), output(other.output) {
    other.pid = -1;
    other.output = -1;
}

ChildProcess::~ChildProcess() {
    if (output >= 0) close(output);
    if (pid > 0) Wait();
}

std::string ChildProcess::ReadAll() {
    std::string text;
    if (output < 0) return text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(output, buffer, sizeof buffer);
        if (got > 0) {
            text.append(buffer, static_cast<std::size_t>(got));
        } else if (got == 0 || errno != EINTR) {
            break;
        }
    }
    close(output);
    output = -1;
    return text;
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

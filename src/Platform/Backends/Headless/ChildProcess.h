#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Platform {

// Another run of a program, for tools that spread their work over processes (one app per process,
// since the engine and the runtime are one per process). Its standard output is discarded (the
// engine prints its searches there); it reports through files or its standard error, which it
// shares with this process.
//
//     auto child = ChildProcess::Start({ChildProcess::SelfPath(), "--worker"}, error);
//     int status = child->Wait();
class ChildProcess {
  public:
    // Starts `arguments[0]` with the arguments (searched on PATH when it has no slash); none, with
    // the reason in `error`, when that failed.
    static std::optional<ChildProcess> Start(const std::vector<std::string>& arguments, std::string& error);
    // The path of the running program, for starting more of it.
    static std::string SelfPath();

    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&&) = delete;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    // Waits for the end: the exit code, or 128 + the signal that ended it.
    int Wait();

  private:
    explicit ChildProcess(int pid) : pid(pid) {}

    int pid = -1;
};

}  // namespace Platform

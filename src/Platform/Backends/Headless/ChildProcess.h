#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Platform {

// Another run of a program, its standard output read through a pipe: for tools that spread their
// work over processes (one app per process, since the engine and the runtime are one per process).
//
//     auto child = ChildProcess::Start({"/proc/self/exe", "--worker"}, error);
//     std::string output = child->ReadAll();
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

    // The output read until the child closed it.
    std::string ReadAll();
    // Waits for the end: the exit code, or 128 + the signal that ended it.
    int Wait();
    int OutputDescriptor() const { return output; }

  private:
    ChildProcess(int pid, int output) : pid(pid), output(output) {}

    int pid = -1;
    int output = -1;
};

}  // namespace Platform

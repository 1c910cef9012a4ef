#pragma once

#include <memory>
#include <string>

#include "Platform/Backends/Sdl/SdlBackend.h"
#include "Platform/Backends/Sdl/SdlCommandLine.h"
#include "Platform/Runtime/Host.h"
#include "Platform/Runtime/Runtime.h"

namespace Platform {

// A runtime in an SDL window, run on the wall clock:
//
//     Platform::SdlHost host(Platform::SdlCommandLine::Parse(argc, argv), "My game");
//     if (!host.Ok()) return 1;
//     BuildScene(host.Scene());
//     host.Run();
class SdlHost {
  public:
    SdlHost(const SdlCommandLine& commandLine, std::string title);
    ~SdlHost();
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    bool Ok() const { return backend != nullptr; }
    const std::string& Error() const { return error; }

    Platform::Runtime& Runtime() { return runtime; }
    Platform::Scene& Scene() { return runtime.Scene(); }
    SdlBackend& Backend() { return *backend; }

    void Run();
    // One frame of `seconds` (tests drive frames themselves).
    void Frame(double seconds);

  private:
    Platform::Runtime runtime;
    std::unique_ptr<SdlBackend> backend;
    std::unique_ptr<Host> host;
    std::string error;
};

}  // namespace Platform

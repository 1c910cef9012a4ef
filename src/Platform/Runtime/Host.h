#pragma once

#include "Platform/Runtime/HostBackend.h"
#include "Platform/Runtime/Runtime.h"

namespace Platform {

// Drives a runtime with a backend: one Frame is "take the devices' events, run the frame loop
// once, show the result". Run repeats that on the wall clock until the backend asks to quit.
class Host {
  public:
    Host(Runtime& runtime, HostBackend& backend);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    void Frame(double seconds);
    void Run();

  private:
    Runtime& runtime;
    HostBackend& backend;
};

}  // namespace Platform

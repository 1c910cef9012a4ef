#include "Platform/Backends/Sdl/SdlHost.h"

#include "Platform/Backends/Headless/PosixWallClock.h"
#include "Platform/Log/Log.h"

namespace Platform {

SdlHost::SdlHost(const SdlCommandLine& commandLine, std::string title) {
    runtime.SetWallClock(std::make_shared<PosixWallClock>());
    for (const auto& problem : commandLine.errors) {
        Log::Warning("SdlHost: " + problem);
    }
    SdlBackend::Options options;
    options.video.title = std::move(title);
    options.video.width = commandLine.width;
    options.video.height = commandLine.height;
    options.video.offscreen = commandLine.offscreen;
    options.audio = commandLine.audio;
    options.screenshotPath = commandLine.screenshotPath;
    options.screenshotKeyPath = commandLine.screenshotKeyPath;
    options.quitAfterFrames = commandLine.frames;
    backend = SdlBackend::Create(runtime, options, &error);
    if (!backend) {
        Log::Error("SdlHost: " + error);
        return;
    }
    // With vsync the display paces the frames; sleeping as well would only lose some.
    if (backend->Video().HasVsync()) {
        runtime.SetTargetFrameRate(0);
    }
    host = std::make_unique<Host>(runtime, *backend);
}

SdlHost::~SdlHost() {
    host.reset();
    backend.reset();
}

void SdlHost::Run() {
    if (host) {
        host->Run();
    }
}

void SdlHost::Frame(double seconds) {
    if (host) {
        host->Frame(seconds);
    }
}

}  // namespace Platform

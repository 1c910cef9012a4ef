#include "Platform/Backends/Sdl/SdlHost.h"

#include "Platform/Backends/Headless/PosixSystemServices.h"
#include "Platform/Backends/Headless/PosixWallClock.h"
#include "Platform/Log/Log.h"
#include "Platform/Services/Ads/TestAdNetwork.h"
#ifdef __EMSCRIPTEN__
#include "Platform/Backends/Web/WebMainLoop.h"
#include "Platform/Backends/Web/WebSystemServices.h"
#endif

namespace Platform {

SdlHost::SdlHost(const SdlCommandLine& commandLine, std::string title) {
    runtime.SetWallClock(std::make_shared<PosixWallClock>());
#ifdef __EMSCRIPTEN__
    // The page's services add what the browser says of the phone's screen (its safe area).
    runtime.SetSystem(std::make_shared<WebSystemServices>());
#else
    runtime.SetSystem(std::make_shared<PosixSystemServices>());
#endif
    for (const auto& problem : commandLine.errors) {
        Log::Warning("SdlHost: " + problem);
    }
    if (!commandLine.ads.empty()) Ads::TestAdNetwork::SetHostOverride(commandLine.ads);
    SdlBackend::Options options;
    options.video.title = std::move(title);
    options.video.width = commandLine.width;
    options.video.height = commandLine.height;
    options.video.offscreen = commandLine.offscreen;
    options.audio = commandLine.audio;
    options.screenshotPath = commandLine.screenshotPath;
    options.screenshotKeyPath = commandLine.screenshotKeyPath;
    options.quitAfterFrames = commandLine.frames;
    options.device = DeviceProfile::Find(commandLine.device);
    options.landscape = commandLine.landscape;
    backend = SdlBackend::Create(runtime, options, &error);
    if (!backend) {
        Log::Error("SdlHost: " + error);
        return;
    }
    host = std::make_unique<Host>(runtime, *backend);
}

SdlHost::~SdlHost() {
    host.reset();
    backend.reset();
}

void SdlHost::Run() {
    if (host) {
#ifdef __EMSCRIPTEN__
        // A page runs its frames as the browser's animation-frame callback; this never returns.
        WebMainLoop::Run(*host, runtime);
#else
        host->Run();
#endif
    }
}

void SdlHost::Frame(double seconds) {
    if (host) {
        host->Frame(seconds);
    }
}

}  // namespace Platform

#include "Platform/Backends/Headless/HeadlessBackend.h"

#include "Platform/Runtime/Runtime.h"

namespace Platform {

void HeadlessBackend::PumpEvents(Runtime& runtime) {
    auto events = std::move(queued);
    queued.clear();
    for (auto& event : events)
        event(runtime.Input());
}

void HeadlessBackend::Present(Runtime&) {
    ++presentedFrames;
}

bool HeadlessBackend::OpenUrl(const std::string& url) {
    openedUrls.push_back(url);
    return true;
}

}  // namespace Platform

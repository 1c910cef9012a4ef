#include "Platform/Backends/Headless/HeadlessBackend.h"

#include "Platform/Graphics/SceneRenderer.h"
#include "Platform/Runtime/Runtime.h"
#include "Platform/UI/LayoutRebuilder.h"

namespace Platform {

void HeadlessBackend::PumpEvents(Runtime& runtime) {
    auto events = std::move(queued);
    queued.clear();
    for (auto& event : events)
        event(runtime.Input());
}

void HeadlessBackend::Present(Runtime& runtime) {
    SceneRenderer::Build(runtime.Scene(), drawList, !runtime.LateStepRanThisFrame(UI::LayoutRebuilder::StepName));
    const ScreenState& screen = runtime.ScreenInfo();
    if (changes.Changed(drawList, screen.width, screen.height)) ++presentedFrames;
}

bool HeadlessBackend::OpenUrl(const std::string& url) {
    openedUrls.push_back(url);
    return true;
}

}  // namespace Platform

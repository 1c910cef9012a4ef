#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Platform/Core/Vector2.h"
#include "Platform/Graphics/DrawList.h"
#include "Platform/Graphics/FrameChangeDetector.h"
#include "Platform/Input/KeyCode.h"
#include "Platform/Runtime/HostBackend.h"

namespace Platform {

class InputState;

// The backend of tests and of runs without a window: input comes from calls queued by the test and
// reaches the game at the start of the next frame; presenting builds the frame's draw list and
// counts the frames a window would have drawn (those that show something new); opened web addresses
// are recorded.
class HeadlessBackend : public HostBackend {
  public:
    void PumpEvents(Runtime& runtime) override;
    void Present(Runtime& runtime) override;
    bool OpenUrl(const std::string& url) override;

    void Queue(std::function<void(InputState&)> event) { queued.push_back(std::move(event)); }

    const std::vector<std::string>& OpenedUrls() const { return openedUrls; }
    int PresentedFrames() const { return presentedFrames; }
    // The draw list of the latest frame.
    const DrawList& LastDrawList() const { return drawList; }

  private:
    DrawList drawList;
    FrameChangeDetector changes;
    std::vector<std::function<void(InputState&)>> queued;
    std::vector<std::string> openedUrls;
    int presentedFrames = 0;
};

}  // namespace Platform

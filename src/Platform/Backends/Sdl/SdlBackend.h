#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Application/DeviceProfile.h"
#include "Platform/Backends/Sdl/SdlVideo.h"
#include "Platform/Core/Vector2.h"
#include "Platform/Graphics/DrawList.h"
#include "Platform/Graphics/FrameChangeDetector.h"
#include "Platform/Runtime/HostBackend.h"

union SDL_Event;

namespace Platform {
class MainThreadQueue;
struct ScreenState;
}

namespace Platform {

class SdlAudioOutput;

// The desktop (and offscreen) backend: a resizable high-DPI window whose mouse and fingers drive
// the primary pointer, keys for the game's shortcuts, the scene drawn with SDL's renderer, and
// the shared mixer played on the default audio device (silent without one). The screen the game
// sees is the window's drawable in pixels, at the display's density, and its safe area is the
// whole window, unless the window simulates a phone (Options::device): then the window is the
// phone's screen in points, its notch and home-bar strips are cut from the safe area and drawn
// dark over the scene, and the density is the phones' 160 per point.
//
// A frame is drawn only when it shows something other than the frame drawn last (or the window
// was uncovered, or a screenshot wants it); between frames with nothing due the host sleeps in
// WaitForEvents, which work posted to the runtime's main thread interrupts.
class SdlBackend : public HostBackend {
  public:
    struct Options {
        SdlVideo::Options video;
        bool audio = true;
        std::string screenshotPath;  // saved after `quitAfterFrames` frames
        std::string screenshotKeyPath;
        int quitAfterFrames = 0;                // 0: run until the window closes
        const DeviceProfile* device = nullptr;  // the window's size then comes from the profile
        bool landscape = false;
    };

    // Null (reason in *error) when SDL video cannot start.
    static std::unique_ptr<SdlBackend> Create(Runtime& runtime, const Options& options,
                                              std::string* error = nullptr);
    ~SdlBackend() override;

    void PumpEvents(Runtime& runtime) override;
    void Present(Runtime& runtime) override;
    void WaitForEvents(double seconds) override;
    bool OpenUrl(const std::string& url) override;
    bool QuitRequested() const override { return quit; }
    void RequestQuit() { quit = true; }

    // Saves the frame presented last; false (reason in *error) when it cannot.
    bool SaveScreenshot(const std::string& path, std::string* error = nullptr) const;
    // Saves the next presented frame.
    void RequestScreenshot(std::string path) { pendingScreenshot = std::move(path); }

    SdlVideo& Video() { return *video; }
    bool HasAudio() const;
    // Frames the host has run (each handed to Present), and those of them that were drawn.
    int Frames() const { return frames; }
    int PresentedFrames() const { return presentedFrames; }
    const DrawList& LastDrawList() const { return drawList; }

  private:
    explicit SdlBackend(const Options& options);

    void Handle(Runtime& runtime, const SDL_Event& event);
    Vector2 WindowToScreen(float x, float y) const;
    Vector2 FingerToScreen(float x, float y) const;
    void UpdateScreen(Runtime& runtime) const;
    void SaveKeyScreenshot();
    void DrawCoveredStrips(const ScreenState& screen);

    void SaveScreenshots();
    void WakeOnPostedWork(Runtime& runtime);

    Options options;
    std::shared_ptr<MainThreadQueue> mainThread;
    std::shared_ptr<std::atomic<bool>> wakeUpQueued = std::make_shared<std::atomic<bool>>(false);
    std::unique_ptr<SdlVideo> video;
    std::unique_ptr<SdlAudioOutput> audio;
    DrawList drawList;
    FrameChangeDetector changes;
    // An event taken off SDL's queue while waiting; the next PumpEvents handles it first.
    std::unique_ptr<SDL_Event> waitedEvent;
    std::optional<std::string> pendingScreenshot;
    long long primaryFinger = -1;
    int frames = 0;
    int presentedFrames = 0;
    int keyScreenshots = 0;
    bool screenshotKeyPressed = false;
    bool quit = false;
};

}  // namespace Platform

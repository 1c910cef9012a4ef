#include "Platform/Backends/Sdl/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "Platform/Audio/AudioMixer.h"
#include "Platform/Backends/Sdl/SdlAudioOutput.h"
#include "Platform/Backends/Sdl/SdlTextRasterizer.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/SceneRenderer.h"
#include "Platform/Log/Log.h"
#include "Platform/Runtime/Runtime.h"
#include "Platform/UI/LayoutRebuilder.h"

namespace Platform {

namespace {

KeyCode KeyOf(SDL_Keycode key) {
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    }
    switch (key) {
        case SDLK_MINUS:
        case SDLK_KP_MINUS:
            return KeyCode::Minus;
        case SDLK_EQUALS:
        case SDLK_KP_PLUS:
            return KeyCode::Equals;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        default:
            return KeyCode::None;
    }
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Create(Runtime& runtime, const Options& options, std::string* error) {
    std::unique_ptr<SdlBackend> backend(new SdlBackend(options));
    SdlVideo::Options video = options.video;
    if (options.device != nullptr) {
        const int shortSide = static_cast<int>(std::lround(options.device->widthPoints));
        const int longSide = static_cast<int>(std::lround(options.device->heightPoints));
        video.width = options.landscape ? longSide : shortSide;
        video.height = options.landscape ? shortSide : longSide;
    }
    backend->video = SdlVideo::Create(video, error);
    if (!backend->video) {
        return nullptr;
    }
    if (!runtime.GetAudioRenderer()) {
        runtime.SetAudioRenderer(&runtime.Mixer());
    }
    if (options.audio) {
        backend->audio = std::make_unique<SdlAudioOutput>(*runtime.GetAudioRenderer());
        if (!backend->audio->IsOpen()) {
            Log::Warning("SdlBackend: no audio device, running silent");
        }
    }
    if (auto rasterizer = SdlTextRasterizer::CreateWithSystemCjkFont()) {
        Font::SetDefault(std::make_shared<Font>(rasterizer, rasterizer->Path()));
    } else {
        Log::Warning("SdlBackend: no font with Chinese glyphs found; texts use fixed-metric blocks");
    }
    backend->UpdateScreen(runtime);
    backend->WakeOnPostedWork(runtime);
    return backend;
}

SdlBackend::SdlBackend(const Options& options) : options(options) {}

SdlBackend::~SdlBackend() {
    if (mainThread) mainThread->SetWakeUp({});
    audio.reset();
}

void SdlBackend::WakeOnPostedWork(Runtime& runtime) {
    static const Uint32 wakeUpEvent = SDL_RegisterEvents(1);
    if (wakeUpEvent == static_cast<Uint32>(-1)) return;
    mainThread = runtime.MainThread();
    // One event however much is posted before the frame loop wakes.
    mainThread->SetWakeUp([queued = wakeUpQueued] {
        if (queued->exchange(true)) return;
        SDL_Event event{};
        event.type = wakeUpEvent;
        SDL_PushEvent(&event);
    });
}

bool SdlBackend::HasAudio() const {
    return audio && audio->IsOpen();
}

void SdlBackend::UpdateScreen(Runtime& runtime) const {
    ScreenState& screen = runtime.ScreenInfo();
    int width = video->PixelWidth();
    int height = video->PixelHeight();
    if (screen.width != width || screen.height != height) {
        screen.Resize(width, height);
    }
    const float pixelsPerPoint = video->PixelScaleY();
    if (options.device != nullptr) {
        const EdgeInsets& points =
            options.landscape ? options.device->landscapeInsets : options.device->portraitInsets;
        const EdgeInsets insets = points.Scaled(pixelsPerPoint);
        if (!(screen.insets == insets)) screen.SetInsets(insets);
        screen.dpi = 160.0f * pixelsPerPoint;
        return;
    }
    // A system that knows its covered strips (a phone's browser) says so in points.
    if (const std::optional<EdgeInsets> points = runtime.System().SafeAreaInsets()) {
        const EdgeInsets insets = points->Scaled(pixelsPerPoint);
        if (!(screen.insets == insets)) screen.SetInsets(insets);
    }
    screen.dpi = video->DisplayDpi();
}

void SdlBackend::DrawCoveredStrips(const ScreenState& screen) {
    const EdgeInsets& in = screen.insets;
    const auto w = static_cast<float>(screen.width);
    const auto h = static_cast<float>(screen.height);
    // What a notch, a camera island and a home bar hide, so that a layout that ignores the safe
    // area shows it at once. Draw-list coordinates run from the top-left corner.
    const Color covered{0.06f, 0.06f, 0.07f, 1.0f};
    const Rect strips[] = {{0, 0, w, in.top},
                           {0, h - in.bottom, w, in.bottom},
                           {0, 0, in.left, h},
                           {w - in.right, 0, in.right, h}};
    for (const Rect& strip : strips) {
        if (strip.width <= 0 || strip.height <= 0) continue;
        DrawCommand command;
        command.x = strip.x;
        command.y = strip.y;
        command.width = strip.width;
        command.height = strip.height;
        command.color = covered;
        drawList.Add(command);
    }
}

Vector2 SdlBackend::WindowToScreen(float x, float y) const {
    float px = x * video->PixelScaleX();
    float py = y * video->PixelScaleY();
    return {px, static_cast<float>(video->PixelHeight()) - py};
}

Vector2 SdlBackend::FingerToScreen(float x, float y) const {
    return {x * static_cast<float>(video->PixelWidth()),
            (1.0f - y) * static_cast<float>(video->PixelHeight())};
}

void SdlBackend::WaitForEvents(double seconds) {
    // A run that ends after a count of frames keeps to the frame rate, so that --frames N lasts as
    // long as N frames.
    if (options.quitAfterFrames > 0) seconds = std::min(seconds, 1.0 / 60.0);
    if (waitedEvent || seconds <= 0.0) return;
    // Rounded up, so that the frame after the wait is not a hair before the wake-up it waits for.
    const int milliseconds = static_cast<int>(std::ceil(seconds * 1000.0));
    auto event = std::make_unique<SDL_Event>();
    if (SDL_WaitEventTimeout(event.get(), milliseconds) == 1) waitedEvent = std::move(event);
}

void SdlBackend::PumpEvents(Runtime& runtime) {
    wakeUpQueued->store(false);
    if (waitedEvent) {
        const std::unique_ptr<SDL_Event> event = std::move(waitedEvent);
        Handle(runtime, *event);
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        Handle(runtime, event);
    }
    UpdateScreen(runtime);
}

void SdlBackend::Handle(Runtime& runtime, const SDL_Event& event) {
    InputState& input = runtime.Input();
    switch (event.type) {
        case SDL_QUIT:
            quit = true;
            return;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                input.PointerDown(
                    WindowToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            }
            return;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                input.PointerUp(
                    WindowToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            }
            return;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                input.PointerMove(
                    WindowToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            }
            return;
        case SDL_FINGERDOWN: {
            Vector2 p = FingerToScreen(event.tfinger.x, event.tfinger.y);
            input.TouchDown(static_cast<int>(event.tfinger.fingerId), p);
            if (primaryFinger < 0) {
                primaryFinger = static_cast<long long>(event.tfinger.fingerId);
                input.PointerDown(p);
            }
            return;
        }
        case SDL_FINGERMOTION: {
            Vector2 p = FingerToScreen(event.tfinger.x, event.tfinger.y);
            input.TouchMove(static_cast<int>(event.tfinger.fingerId), p);
            if (primaryFinger == static_cast<long long>(event.tfinger.fingerId)) {
                input.PointerMove(p);
            }
            return;
        }
        case SDL_FINGERUP: {
            Vector2 p = FingerToScreen(event.tfinger.x, event.tfinger.y);
            input.TouchUp(static_cast<int>(event.tfinger.fingerId), p);
            if (primaryFinger == static_cast<long long>(event.tfinger.fingerId)) {
                primaryFinger = -1;
                input.PointerUp(p);
            }
            return;
        }
        case SDL_KEYDOWN:
            if (event.key.repeat) {
                return;
            }
            if (event.key.keysym.sym == SDLK_F12 && !options.screenshotKeyPath.empty()) {
                screenshotKeyPressed = true;
                return;
            }
            if (KeyCode key = KeyOf(event.key.keysym.sym); key != KeyCode::None) {
                input.KeyDown(key);
            }
            return;
        case SDL_APP_WILLENTERBACKGROUND:
            runtime.SetApplicationPaused(true);
            return;
        case SDL_APP_DIDENTERFOREGROUND:
            runtime.SetApplicationPaused(false);
            return;
        case SDL_WINDOWEVENT:
            // What the window showed may be gone (uncovered, shown again, resized): draw it anew.
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                event.window.event == SDL_WINDOWEVENT_SHOWN ||
                event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                event.window.event == SDL_WINDOWEVENT_RESTORED) {
                changes.Forget();
            }
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                runtime.SetApplicationPaused(true);
            }
            if (event.window.event == SDL_WINDOWEVENT_RESTORED) {
                runtime.SetApplicationPaused(false);
            }
            return;
        default:
            return;
    }
}

void SdlBackend::Present(Runtime& runtime) {
    ++frames;
    const bool lastFrame = options.quitAfterFrames > 0 && frames >= options.quitAfterFrames;
    // Host::Frame presents right after the frame, whose last step laid the canvases out.
    SceneRenderer::Build(runtime.Scene(), drawList,
                         !runtime.LateStepRanThisFrame(UI::LayoutRebuilder::StepName));
    if (options.device != nullptr) DrawCoveredStrips(runtime.ScreenInfo());
    // A screenshot reads back the frame just presented.
    if (pendingScreenshot || screenshotKeyPressed || (lastFrame && !options.screenshotPath.empty())) {
        changes.Forget();
    }
    if (changes.Changed(drawList, video->PixelWidth(), video->PixelHeight())) {
        video->Present(drawList);
        ++presentedFrames;
    }
    SaveScreenshots();
    if (lastFrame) {
        if (!options.screenshotPath.empty()) {
            std::string error;
            if (!SaveScreenshot(options.screenshotPath, &error)) {
                Log::Error("SdlBackend: screenshot failed: " + error);
            }
        }
        quit = true;
    }
}

void SdlBackend::SaveScreenshots() {
    if (pendingScreenshot) {
        std::string error;
        if (!SaveScreenshot(*pendingScreenshot, &error)) {
            Log::Error("SdlBackend: screenshot failed: " + error);
        }
        pendingScreenshot.reset();
    }
    if (screenshotKeyPressed) {
        SaveKeyScreenshot();
    }
}

void SdlBackend::SaveKeyScreenshot() {
    screenshotKeyPressed = false;
    std::string path = options.screenshotKeyPath + "-" + std::to_string(++keyScreenshots) + ".png";
    std::string error;
    // Written under a temporary name and renamed, so a watcher never reads half a file.
    std::string partial = path + ".part";
    if (!SaveScreenshot(partial, &error) || std::rename(partial.c_str(), path.c_str()) != 0) {
        Log::Error("SdlBackend: screenshot failed: " + error);
    }
}

bool SdlBackend::SaveScreenshot(const std::string& path, std::string* error) const {
    return video->SaveScreenshot(path, error);
}

bool SdlBackend::OpenUrl(const std::string& url) {
    return SDL_OpenURL(url.c_str()) == 0;
}

}  // namespace Platform

#include "Platform/Backends/Sdl/SdlVideo.h"

#include <SDL.h>

#include <algorithm>

#include "Platform/Backends/Sdl/PngFile.h"
#include "Platform/Backends/Sdl/SdlDrawListRenderer.h"
#include "Platform/Graphics/SoftwareRasterizer.h"

namespace Platform {

namespace {

void SetError(std::string* error, const std::string& text) {
    if (error) {
        *error = text;
    }
}

bool DriverIsOffscreen() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::string(driver) == "offscreen";
}

SDL_Renderer* CreateRenderer(SDL_Window* window, bool software, bool vsync) {
    if (!software) {
        Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags)) {
            return r;
        }
    }
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

std::unique_ptr<SdlVideo> SdlVideo::Create(const Options& options, std::string* error) {
    if (options.offscreen) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        // Offscreen there is no GPU to probe; probing loads and unloads EGL for nothing.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as touches
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    std::unique_ptr<SdlVideo> video(new SdlVideo());
    // Video stays initialised for the rest of the process: shutting it down unloads the drivers it
    // pulled in (EGL, D-Bus), which leave their allocations behind, and the next window would load
    // them all again.
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        SetError(error, std::string("SDL video: ") + SDL_GetError());
        return nullptr;
    }
    video->offscreen = DriverIsOffscreen();
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (options.hidden ? SDL_WINDOW_HIDDEN : 0);
    video->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     options.width, options.height, flags);
    if (!video->window) {
        SetError(error, std::string("SDL window: ") + SDL_GetError());
        return nullptr;
    }
    // The offscreen driver has no GPU; its software renderer is also what makes pixel tests exact.
    video->renderer = CreateRenderer(video->window, video->offscreen, options.vsync);
    if (!video->renderer) {
        SetError(error, std::string("SDL renderer: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(video->renderer, &info);
    // The offscreen driver has no display to wait for, whatever its renderer reports.
    video->vsync = !video->offscreen && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    video->drawer = std::make_unique<SdlDrawListRenderer>(video->renderer);
    bool software = options.rasterizer == Options::Rasterizer::Software ||
                    (options.rasterizer == Options::Rasterizer::Automatic && video->offscreen);
    if (software) {
        video->softwareFrame = Texture::Create(video->PixelWidth(), video->PixelHeight());
    }
    return video;
}

SdlVideo::~SdlVideo() {
    drawer.reset();
    if (softwareUpload) {
        SDL_DestroyTexture(softwareUpload);
    }
    if (renderer) {
        SDL_DestroyRenderer(renderer);
    }
    if (window) {
        SDL_DestroyWindow(window);
    }
}

void SdlVideo::PresentSoftware(const DrawList& list) {
    int width = PixelWidth();
    int height = PixelHeight();
    if (softwareFrame->Width() != width || softwareFrame->Height() != height) {
        softwareFrame = Texture::Create(width, height);
    }
    SoftwareRasterizer::Execute(list, *softwareFrame);
    if (offscreen) {
        return;
    }
    // In a window the frame still has to reach the screen: one streaming upload and one copy.
    int uploadWidth = 0;
    int uploadHeight = 0;
    if (softwareUpload) {
        SDL_QueryTexture(softwareUpload, nullptr, nullptr, &uploadWidth, &uploadHeight);
    }
    if (!softwareUpload || uploadWidth != width || uploadHeight != height) {
        if (softwareUpload) {
            SDL_DestroyTexture(softwareUpload);
        }
        softwareUpload =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width, height);
    }
    if (!softwareUpload) {
        return;
    }
    SDL_UpdateTexture(softwareUpload, nullptr, softwareFrame->Data(), width * 4);
    SDL_RenderCopy(renderer, softwareUpload, nullptr, nullptr);
    SDL_RenderPresent(renderer);
}

void SdlVideo::Present(const DrawList& list) {
    if (softwareFrame) {
        PresentSoftware(list);
        return;
    }
    drawer->Execute(list);
    // The offscreen driver has no screen to show a frame on; its present is only a costly copy
    // into a framebuffer nobody reads (Capture reads the renderer's own surface).
    if (offscreen) {
        SDL_RenderFlush(renderer);
        return;
    }
    SDL_RenderPresent(renderer);
}

std::shared_ptr<Texture> SdlVideo::Capture() const {
    if (!softwareFrame) {
        return drawer->ReadPixels();
    }
    auto copy = Texture::Create(softwareFrame->Width(), softwareFrame->Height());
    size_t bytes = static_cast<size_t>(softwareFrame->Width()) * softwareFrame->Height() * 4;
    std::copy(softwareFrame->Data(), softwareFrame->Data() + bytes, copy->MutableData());
    return copy;
}

bool SdlVideo::SaveScreenshot(const std::string& path, std::string* error) const {
    auto image = Capture();
    if (!image) {
        SetError(error, std::string("cannot read the frame: ") + SDL_GetError());
        return false;
    }
    return PngFile::Write(path, *image, error);
}

int SdlVideo::PixelWidth() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return w;
}

int SdlVideo::PixelHeight() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return h;
}

int SdlVideo::WindowWidth() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return w;
}

int SdlVideo::WindowHeight() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return h;
}

float SdlVideo::PixelScaleX() const {
    int w = WindowWidth();
    return w > 0 ? static_cast<float>(PixelWidth()) / w : 1.0f;
}

float SdlVideo::PixelScaleY() const {
    int h = WindowHeight();
    return h > 0 ? static_cast<float>(PixelHeight()) / h : 1.0f;
}

float SdlVideo::DisplayDpi() const {
    const int display = SDL_GetWindowDisplayIndex(window);
    float vertical = 0.0f;
    if (display >= 0 && SDL_GetDisplayDPI(display, nullptr, nullptr, &vertical) == 0 && vertical > 0.0f)
        return vertical;
    return 96.0f * PixelScaleY();
}

uint32_t SdlVideo::WindowId() const {
    return SDL_GetWindowID(window);
}

}  // namespace Platform

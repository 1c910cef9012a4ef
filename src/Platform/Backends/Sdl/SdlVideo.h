#pragma once

#include <memory>
#include <string>

#include "Platform/Graphics/DrawList.h"
#include "Platform/Graphics/Texture.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace Platform {

class SdlDrawListRenderer;

// The window and its renderer. Sizes in pixels are the drawable's (high-DPI aware); the window's
// own size in points is what SDL reports mouse positions in.
class SdlVideo {
  public:
    struct Options {
        std::string title = "CChess";
        int width = 405;  // a portrait phone shape, 9:16
        int height = 720;
        bool offscreen = false;  // SDL's offscreen driver: no display needed (tests, benchmarks)
        bool vsync = true;
        bool hidden = false;
        // Who turns draw lists into pixels. Automatic: SDL's renderer (the GPU) in a window, our
        // software rasterizer offscreen, where SDL's own software renderer is several times slower.
        enum class Rasterizer { Automatic, SdlRenderer, Software };
        Rasterizer rasterizer = Rasterizer::Automatic;
    };

    // Null (with the reason in *error) when SDL video cannot start.
    static std::unique_ptr<SdlVideo> Create(const Options& options, std::string* error = nullptr);
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;

    void Present(const DrawList& list);
    // The last presented frame, read back (call right after Present).
    std::shared_ptr<Texture> Capture() const;
    bool SaveScreenshot(const std::string& path, std::string* error = nullptr) const;

    int PixelWidth() const;
    int PixelHeight() const;
    int WindowWidth() const;
    int WindowHeight() const;
    // Drawable pixels per window point (2 on a retina display).
    float PixelScaleX() const;
    float PixelScaleY() const;
    // Pixels per inch of the display the window is on (its drawable's), or 96 per point when the
    // display does not say (the offscreen driver).
    float DisplayDpi() const;
    bool IsOffscreen() const { return offscreen; }
    bool UsesSoftwareRasterizer() const { return softwareFrame != nullptr; }
    bool HasVsync() const { return vsync; }
    uint32_t WindowId() const;

  private:
    SdlVideo() = default;
    void PresentSoftware(const DrawList& list);

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlDrawListRenderer> drawer;
    std::shared_ptr<Texture> softwareFrame;  // set when our rasterizer draws the frames
    SDL_Texture* softwareUpload = nullptr;
    bool offscreen = false;
    bool vsync = false;
};

}  // namespace Platform

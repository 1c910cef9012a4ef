#pragma once

#include <string>
#include <vector>

namespace Platform {

// Options of a program that runs on the SDL host, from its command line:
//   --offscreen              no window on a display (SDL's offscreen driver)
//   --size WIDTHxHEIGHT      window size in points (default 405x720, a portrait phone)
//   --screenshot PATH        save the frame as PNG after --frames frames (default 30), then quit
//   --frames N               quit after N frames (with --screenshot: the frame to save)
//   --screenshot-key PATH    F12 saves the current frame to PATH (numbered: PATH-1.png, ...)
//   --no-audio               do not open an audio device
// Unknown arguments are reported, not fatal.
struct SdlCommandLine {
    bool offscreen = false;
    int width = 405;
    int height = 720;
    std::string screenshotPath;
    std::string screenshotKeyPath;
    int frames = 0;
    bool audio = true;
    std::vector<std::string> errors;

    static SdlCommandLine Parse(const std::vector<std::string>& args);
    static SdlCommandLine Parse(int argc, char** argv);
};

}  // namespace Platform

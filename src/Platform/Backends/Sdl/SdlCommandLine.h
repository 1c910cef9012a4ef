#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// Options of a program that runs on the SDL host, from its command line:
//   --offscreen              no window on a display (SDL's offscreen driver)
//   --size WIDTHxHEIGHT      window size in points (default 405x720, a portrait phone)
//   --screenshot PATH        save the frame as PNG after --frames frames (default 30), then quit
//   --frames N               quit after N frames (with --screenshot: the frame to save)
//   --screenshot-key PATH    F12 saves the current frame to PATH (numbered: PATH-1.png, ...)
//   --no-audio               do not open an audio device
//   --device NAME            the window simulates a phone (--list-devices names them)
//   --landscape              held sideways: the phone with --device, else a wide window
//   --ads MODE               the test ad network answers fill, nofill, error, slow, showerror or initerror
//   --list-devices, --help   print and quit
// Mistakes (unknown options, bad values) are collected in `errors`; a program refuses them with
// EarlyExit, which also answers --help and --list-devices:
//
//     const auto options = Platform::SdlCommandLine::Parse(argc, argv);
//     if (auto code = options.EarlyExit("platform-demo")) return *code;
struct SdlCommandLine {
    bool offscreen = false;
    int width = 405;
    int height = 720;
    std::string screenshotPath;
    std::string screenshotKeyPath;
    int frames = 0;
    bool audio = true;
    std::string device;
    bool landscape = false;
    std::string ads;  // empty: the ad network's packaged settings
    bool listDevices = false;
    bool help = false;
    std::vector<std::string> errors;

    static SdlCommandLine Parse(const std::vector<std::string>& args);
    static SdlCommandLine Parse(int argc, char** argv);

    // The shared options' usage, after a first line naming the program and its own options.
    static std::string Usage(std::string_view program, std::string_view ownOptions = {});
    // --help: usage on standard output, 0. --list-devices: the phone profiles, 0. Mistakes: each
    // on standard error with the usage, 2. Otherwise nullopt: the program goes on.
    std::optional<int> EarlyExit(std::string_view program, std::string_view ownOptions = {}) const;
};

}  // namespace Platform

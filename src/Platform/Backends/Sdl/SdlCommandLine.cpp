#include "Platform/Backends/Sdl/SdlCommandLine.h"

#include <charconv>
#include <string_view>

namespace Platform {

namespace {

constexpr int kMaxSide = 8192;
constexpr int kMaxFrames = 100'000'000;

bool ParseInt(std::string_view text, int low, int high, int& out) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high) {
        return false;
    }
    out = value;
    return true;
}

bool ParseSize(std::string_view text, int& width, int& height) {
    size_t x = text.find('x');
    if (x == std::string_view::npos) {
        return false;
    }
    int w = 0;
    int h = 0;
    if (!ParseInt(text.substr(0, x), 1, kMaxSide, w) || !ParseInt(text.substr(x + 1), 1, kMaxSide, h)) {
        return false;
    }
    width = w;
    height = h;
    return true;
}

}  // namespace

SdlCommandLine SdlCommandLine::Parse(const std::vector<std::string>& args) {
    SdlCommandLine options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        bool hasValue = i + 1 < args.size();
        if (arg == "--offscreen") {
            options.offscreen = true;
        } else if (arg == "--no-audio") {
            options.audio = false;
        } else if ((arg == "--size" || arg == "--screenshot" || arg == "--frames" ||
                    arg == "--screenshot-key") &&
                   !hasValue) {
            options.errors.push_back(arg + " needs a value");
        } else if (arg == "--size") {
            if (!ParseSize(args[++i], options.width, options.height)) {
                options.errors.push_back("--size wants WIDTHxHEIGHT, got " + args[i]);
            }
        } else if (arg == "--screenshot") {
            options.screenshotPath = args[++i];
        } else if (arg == "--screenshot-key") {
            options.screenshotKeyPath = args[++i];
        } else if (arg == "--frames") {
            if (!ParseInt(args[++i], 1, kMaxFrames, options.frames)) {
                options.errors.push_back("--frames wants a positive number, got " + args[i]);
            }
        } else {
            options.errors.push_back("unknown argument " + arg);
        }
    }
    if (!options.screenshotPath.empty() && options.frames == 0) {
        options.frames = 30;
    }
    return options;
}

SdlCommandLine SdlCommandLine::Parse(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        args.emplace_back(argv[i]);
    }
    return Parse(args);
}

}  // namespace Platform

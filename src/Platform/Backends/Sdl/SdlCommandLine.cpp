#include "Platform/Backends/Sdl/SdlCommandLine.h"

#include <charconv>
#include <cstdio>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "Platform/Application/DeviceProfile.h"
#include "Platform/Services/Ads/AdSimulatorSettings.h"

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
        } else if (arg == "--landscape") {
            options.landscape = true;
        } else if (arg == "--list-devices") {
            options.listDevices = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if ((arg == "--size" || arg == "--screenshot" || arg == "--frames" ||
                    arg == "--screenshot-key" || arg == "--device" || arg == "--ads") &&
                   !hasValue) {
            options.errors.push_back(arg + " needs a value");
        } else if (arg == "--size") {
            if (!ParseSize(args[++i], options.width, options.height)) {
                options.errors.push_back("--size wants WIDTHxHEIGHT, got " + args[i]);
            }
        } else if (arg == "--device") {
            options.device = args[++i];
            if (DeviceProfile::Find(options.device) == nullptr) {
                options.errors.push_back("unknown device " + options.device + " (--list-devices names them)");
            }
        } else if (arg == "--ads") {
            options.ads = args[++i];
            if (!Ads::AdSimulatorSettings::IsMode(options.ads)) {
                options.errors.push_back(
                    "--ads wants fill, nofill, error, slow, showerror or initerror, got " + options.ads);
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
            options.errors.push_back("unknown option " + arg);
        }
    }
    // A desktop window held sideways: its long side across.
    if (options.landscape && options.device.empty() && options.width < options.height) {
        std::swap(options.width, options.height);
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

std::string SdlCommandLine::Usage(std::string_view program, std::string_view ownOptions) {
    std::string usage =
        fmt::format("usage: {}{}{} [options]\n", program, ownOptions.empty() ? "" : " ", ownOptions);
    usage +=
        "  --offscreen              no window on a display\n"
        "  --size WIDTHxHEIGHT      window size in points (default 405x720)\n"
        "  --device NAME            simulate a phone's screen (see --list-devices)\n"
        "  --landscape              held sideways (a phone with --device, else a wide window)\n"
        "  --screenshot PATH        save a frame as PNG after --frames frames (default 30), then quit\n"
        "  --frames N               quit after N frames\n"
        "  --screenshot-key PATH    F12 saves the current frame to PATH-1.png, PATH-2.png, ...\n"
        "  --no-audio               do not open an audio device\n"
        "  --ads MODE               test ads: fill, nofill, error, slow, showerror, initerror\n"
        "  --list-devices           print the phone profiles and quit\n"
        "  --help                   print this and quit\n";
    return usage;
}

std::optional<int> SdlCommandLine::EarlyExit(std::string_view program, std::string_view ownOptions) const {
    if (!errors.empty()) {
        for (const auto& error : errors)
            std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(program.size()), program.data(),
                         error.c_str());
        std::fputs(Usage(program, ownOptions).c_str(), stderr);
        return 2;
    }
    if (help) {
        std::fputs(Usage(program, ownOptions).c_str(), stdout);
        return 0;
    }
    if (listDevices) {
        for (const DeviceProfile& profile : DeviceProfile::All()) {
            const EdgeInsets& in = profile.portraitInsets;
            std::printf("%-12.*s %4.0f x %4.0f points at %.1fx, covered top %.0f bottom %.0f\n",
                        static_cast<int>(profile.name.size()), profile.name.data(), profile.widthPoints,
                        profile.heightPoints, profile.pixelRatio, in.top, in.bottom);
        }
        return 0;
    }
    return std::nullopt;
}

}  // namespace Platform

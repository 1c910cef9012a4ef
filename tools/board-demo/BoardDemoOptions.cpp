#include "BoardDemoOptions.h"

#include <charconv>

#include <fmt/format.h>

namespace {

std::optional<int> ReadInt(const std::string& text, int low, int high) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

BoardDemoOptions BoardDemoOptions::Parse(int argc, char** argv) {
    BoardDemoOptions options;
    int level = 2;
    bool playBlack = false;
    std::optional<int> red;
    std::optional<int> black;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        auto number = [&](int low, int high) -> std::optional<int> {
            if (!hasValue) {
                options.errors.push_back(arg + " needs a value");
                return std::nullopt;
            }
            const std::string value = argv[++i];
            auto parsed = ReadInt(value, low, high);
            if (!parsed) {
                options.errors.push_back(fmt::format("{}: {} is not in {}..{}", arg, value, low, high));
            }
            return parsed;
        };
        if (arg == "--level") {
            if (auto v = number(1, 5)) level = *v;
        } else if (arg == "--play-black") {
            playBlack = true;
        } else if (arg == "--red") {
            red = number(0, 5);
        } else if (arg == "--black") {
            black = number(0, 5);
        } else if (arg == "--time") {
            if (auto v = number(0, 3)) options.timeOption = *v;
        } else if (arg == "--fen") {
            if (hasValue) {
                options.fen = argv[++i];
            } else {
                options.errors.push_back("--fen needs a value");
            }
        } else {
            options.hostArgs.push_back(arg);
        }
    }
    options.red = playBlack ? level : 0;
    options.black = playBlack ? 0 : level;
    if (red) options.red = *red;
    if (black) options.black = *black;
    return options;
}

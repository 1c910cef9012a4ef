#include "SoakOptions.h"

#include <charconv>

#include <fmt/format.h>

namespace {

template <class T>
std::optional<T> ReadNumber(const std::string& text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

SoakOptions SoakOptions::Parse(int argc, char** argv) {
    SoakOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help") {
            options.help = true;
            continue;
        }
        if (arg == "--verbose") {
            options.verbose = true;
            continue;
        }
        if (arg != "--games" && arg != "--seed" && arg != "--start") {
            options.errors.push_back("unknown option " + arg);
            continue;
        }
        if (i + 1 >= argc) {
            options.errors.push_back(arg + " needs a value");
            continue;
        }
        const std::string value = argv[++i];
        if (arg == "--seed") {
            if (auto seed = ReadNumber<std::uint64_t>(value)) {
                options.seed = *seed;
            } else {
                options.errors.push_back("--seed: " + value + " is not a number");
            }
            continue;
        }
        const auto number = ReadNumber<int>(value);
        if (!number || *number < (arg == "--games" ? 1 : 0)) {
            options.errors.push_back(fmt::format("{}: {} is not a valid count", arg, value));
            continue;
        }
        (arg == "--games" ? options.games : options.start) = *number;
    }
    return options;
}

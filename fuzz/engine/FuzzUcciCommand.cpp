// Random command lines through ucciCommand, the way the game's engine receives them, or (when the
// input's first byte is odd) as UCI lines that the console reads into the engine's own first.
// Searches are kept short: every go becomes a small node-limited search, the table stays small and
// standard input is never read.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "ChuheEntryPoints.h"
#include "CommandParser.h"
#include "UciCommand.h"

namespace {

void ignoreReply(const char*) {}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if ((text[i] | 0x20) != prefix[i]) return false;
    return true;
}

// The line to send instead, or "" to leave it out.
std::string tamed(const std::string& line, chuhe::ucci::CommandParser& parser) {
    const chuhe::ucci::ParsedCommand& command = parser.parse(line);
    using chuhe::ucci::CommandKind;
    using chuhe::ucci::OptionKind;
    if (command.kind == CommandKind::kGo) return command.draw ? "go draw nodes 1500" : "go nodes 1500";
    if (command.kind != CommandKind::kSetOption) return line;
    // A search must never wait on standard input, and a table of a gigabyte is no test of parsing.
    if (command.option == OptionKind::kBatch || command.option == OptionKind::kHashSize) return "";
    if (command.option == OptionKind::kIdle) return "";
    if (startsWithNoCase(line, "setoption debug ")) return "";
    return line;
}

void require(bool condition) {
    if (!condition) __builtin_trap();
}

// A UCI line as the console hands it on: what it gives the engine is a command of the kind it
// claims, which the engine's parser reads as such.
std::string fromUci(const std::string& line, int side, chuhe::ucci::CommandParser& parser) {
    using chuhe::ucci::CommandKind;
    using chuhe::ucci::UciKind;
    const chuhe::ucci::UciCommand command = chuhe::ucci::readUciCommand(line, side);
    switch (command.kind) {
        case UciKind::kGo:
            require(parser.parse(command.line).kind == CommandKind::kGo);
            break;
        case UciKind::kSetOption:
        case UciKind::kNewGame:
            require(parser.parse(command.line).kind == CommandKind::kSetOption);
            break;
        case UciKind::kPosition:
            require(command.line.rfind("position ", 0) == 0);
            break;
        case UciKind::kIsReady:
            return "isready";
        default:
            require(command.line.empty() || command.kind == UciKind::kConsole);
            return "";
    }
    return command.line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool started = [] {
        registerHostCallback(&ignoreReply);
        startEngine();
        return true;
    }();
    (void)started;
    static auto parser = std::make_unique<chuhe::ucci::CommandParser>();
    newGame(nullptr, (size & 1) != 0, (size & 2) != 0);
    ucciCommand("setoption batch on");
    const bool uci = size > 0 && (data[0] & 1) != 0;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    for (int lines = 0; start <= input.size() && lines < 16; ++lines) {
        std::size_t end = input.find('\n', start);
        if (end == std::string_view::npos) end = input.size();
        // Command lines are NUL-terminated texts: a NUL inside ends the line.
        std::string line(input.substr(start, end - start));
        line = line.substr(0, line.find('\0'));
        if (uci) line = fromUci(line, static_cast<int>(lines & 1), *parser);
        const std::string sent = tamed(line, *parser);
        if (!sent.empty()) ucciCommand(sent.c_str());
        start = end + 1;
    }
    return 0;
}

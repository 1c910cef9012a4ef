#include "UcciConsole.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "EngineStdin.h"
#include "TimeManager.h"

namespace chuhe::ucci {

namespace {

// Where the reply callback files status replies; replies arrive on the console's own thread.
std::string* gLastStatus = nullptr;

std::string lowered(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// Middle-game and end-game positions reached by ordinary play, so the bench sees every stage.
constexpr const char* kBenchPositions[] = {
    "position startpos",
    "position startpos moves h2e2 h9g7 h0g2 i9h9 i0h0 b9c7 b0c2 b7a7",
    "position startpos moves b2e2 b9c7 b0c2 a9b9 a0b0 h9g7 g3g4 c6c5 h0g2 b7b3",
    "position startpos moves c3c4 g6g5 b0c2 h9g7 b2a2 h7i7 h0g2 i9h9 c0e2 b9c7",
    "position fen 3akab2/9/4b4/p3p1p1p/2p6/6P2/P1P1P3P/2N1B4/4A4/2BAK4 w",
    "position fen 4k4/4a4/4ba3/9/2b6/9/6r2/4B4/3RA4/3AK4 w",
    "position fen 2bak4/4a4/4b4/9/2p1c4/9/3R5/4B4/4A4/3AK1B2 w",
};

}  // namespace

UcciConsole::UcciConsole() {
    gLastStatus = &lastStatus_;
    engine_.setCallback(&UcciConsole::onReply);
    engine_.setInput(&input_);
    engine_.setOutput(stdout);
    engine_.start();
    // A UCCI engine starts at full strength: hash, book, pruning and knowledge on, no noise.
    engine_.newGame(nullptr, false, true);
}

void UcciConsole::onReply(const char* text) {
    const std::string_view reply = text;
    if (startsWith(reply, "status ")) {
        if (gLastStatus != nullptr) *gLastStatus = reply;
        return;
    }
    // bestmove lines come from the search itself in UCCI form (from the console in UCI); the
    // protocol's own replies with a UCCI meaning are passed on, and so is a refused FEN's reason.
    if (reply == "readyok" || reply == "nobestmove" || startsWith(reply, "info string ")) {
        std::printf("%s\n", text);
        std::fflush(stdout);
    }
}

ConsoleArguments UcciConsole::parseArguments(int argc, const char* const* argv) {
    ConsoleArguments arguments;
    for (int i = 1; i < argc && arguments.valid; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            arguments.help = true;
        } else if (argument == "--book" && i + 1 < argc) {
            arguments.bookPath = argv[++i];
        } else {
            arguments.valid = false;
            arguments.problem =
                argument == "--book" ? "--book needs a file" : "unknown option " + std::string(argument);
        }
    }
    return arguments;
}

int UcciConsole::maxThreads() {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores, 1, Search::kMaxThreads);
}

bool UcciConsole::isQuit(std::string_view line) {
    return startsWith(lowered(line), "quit");
}

int UcciConsole::run(int argc, char** argv) {
    const ConsoleArguments arguments = parseArguments(argc, argv);
    if (!arguments.valid) {
        std::fprintf(stderr, "chuhe: %s\n%s\n", arguments.problem.c_str(), kUsage);
        return 2;
    }
    if (arguments.help) {
        std::printf("%s\nReads UCCI commands on standard input (see docs/engine.md).\n", kUsage);
        return 0;
    }
    if (!arguments.bookPath.empty()) {
        const std::string path = std::filesystem::absolute(arguments.bookPath).string();
        // The search would quietly play without book moves; say so once, then go on without it.
        // Only a regular file: opening a FIFO would wait for a writer before the first command.
        if (std::FILE* book = openRegularFile(path); book != nullptr)
            std::fclose(book);
        else
            std::fprintf(stderr, "chuhe: warning: cannot read the book %s\n", path.c_str());
        handle("setoption bookfiles " + path);
    }
    input_.start();
    while (handle(input_.waitLine())) {
    }
    return 0;
}

bool UcciConsole::handle(std::string_view line) {
    if (protocol_ == Protocol::kUndecided && line.find_first_not_of(" \t") != std::string_view::npos) {
        protocol_ = readUciCommand(line, kRed).kind == UciKind::kUci ? Protocol::kUci : Protocol::kUcci;
        engine_.setUciOutput(protocol_ == Protocol::kUci);
    }
    return protocol_ == Protocol::kUci ? handleUci(line) : handleUcci(line);
}

std::string UcciConsole::withDefaultLimit(std::string_view line) {
    const std::string bare = lowered(line);
    const std::string limit = "depth " + std::to_string(kDefaultDepth);
    if (bare == "go") return "go " + limit;
    const ParsedCommand& command = parser_.parse(line);
    if (command.kind != CommandKind::kGo || command.goKind != GoKind::kDepth || command.number >= 1)
        return std::string(line);
    return std::string("go ") + (command.ponder ? "ponder " : command.draw ? "draw " : "") + limit;
}

bool UcciConsole::handleUcci(std::string_view line) {
    const std::string command = lowered(line);
    if (command == "ucci") {
        announce();
    } else if (isQuit(command)) {
        return false;
    } else if (command == "d") {
        display();
    } else if (command == "status") {
        std::printf("%s\n", lastStatus_.c_str());
        std::fflush(stdout);
    } else if (startsWith(command, "setoption threads ")) {
        engine_.setThreads(std::min(std::atoi(command.c_str() + 18), maxThreads()));
    } else if (startsWith(command, "perft ")) {
        perft(std::atoi(command.c_str() + 6));
    } else if (command == "bench" || startsWith(command, "bench ")) {
        const int depth = command.size() > 6 ? std::atoi(command.c_str() + 6) : kBenchDepth;
        const BenchResult result = bench(depth > 0 ? depth : kBenchDepth);
        const long long nps = result.milliseconds > 0
                                  ? static_cast<long long>(result.nodes * 1000 /
                                                           static_cast<std::uint64_t>(result.milliseconds))
                                  : 0;
        std::printf("nodes %llu time %lld nps %lld\n", static_cast<unsigned long long>(result.nodes),
                    static_cast<long long>(result.milliseconds), nps);
        std::fflush(stdout);
    } else if (command == "go" || startsWith(command, "go ")) {
        engine_.command(withDefaultLimit(line).c_str());
        if (engine_.quitRequested()) return false;
    } else {
        engine_.command(std::string(line).c_str());
        if (engine_.quitRequested()) return false;
    }
    return true;
}

bool UcciConsole::handleUci(std::string_view line) {
    const UciCommand command = readUciCommand(line, engine_.position().sideToMove());
    // Every go is answered before anything else happens; the answer "stop" and "ponderhit" wait
    // for comes now, and a GUI that moved on without them still gets it first.
    if (command.kind != UciKind::kIgnored && command.kind != UciKind::kIsReady) flushBestMove();
    switch (command.kind) {
        case UciKind::kUci:
            announceUci();
            return true;
        case UciKind::kIsReady:
            engine_.command("isready");
            return true;
        case UciKind::kGo:
            return goUci(command);
        case UciKind::kQuit:
            return false;
        case UciKind::kNewGame:
        case UciKind::kSetOption:
        case UciKind::kPosition:
        case UciKind::kConsole:
            return handleUcci(command.line);
        default:
            return true;
    }
}

bool UcciConsole::goUci(const UciCommand& command) {
    engine_.command(withDefaultLimit(command.line).c_str());
    if (engine_.quitRequested()) return false;
    const SearchResult& result = engine_.lastSearch();
    // A search that ended by itself (a mate found, the depth reached) before the "stop" of an
    // infinite search or the "ponderhit" of a ponder search keeps its move until then.
    const bool released = result.stopCommand || (command.ponder && !command.infinite && result.ponderHit);
    holdBestMove(result);
    if (!(command.infinite || command.ponder) || released) flushBestMove();
    return true;
}

void UcciConsole::holdBestMove(const SearchResult& result) {
    heldBestMove_ = "bestmove ";
    if (result.move == kNoMove) {
        heldBestMove_ += "(none)";
        return;
    }
    heldBestMove_ += moveText(result.move);
    if (result.ponderMove != kNoMove) heldBestMove_ += " ponder " + moveText(result.ponderMove);
}

void UcciConsole::flushBestMove() {
    if (heldBestMove_.empty()) return;
    std::printf("%s\n", heldBestMove_.c_str());
    std::fflush(stdout);
    heldBestMove_.clear();
}

void UcciConsole::announce() const {
    const std::string threads =
        "option threads type spin min 1 max " + std::to_string(maxThreads()) + " default 1\n";
    std::printf(
        "id name %s %s\n"
        "id copyright %s\n"
        "id author the Chuhe developers\n"
        "option usehash type check default true\n"
        "option usebook type check default true\n"
        "option bookfiles type string default <empty>\n"
        "option hashsize type spin min 16 max 1024 default 16\n"
        "option pruning type combo var none var small var medium var large default large\n"
        "option knowledge type combo var none var small var medium var large default large\n"
        "option evaluation type combo var network var classical default network\n"
        "option evalfile type string default <built-in>\n"
        "option randomness type combo var none var tiny var small var medium var large var huge default "
        "none\n"
        "option idle type combo var none var small var medium var large default none\n"
        "option ponder type check default false\n"
        "option promotion type check default false\n"
        "option batch type check default false\n"
        "option debug type check default false\n"
        "%s"
        "option newgame type button\n"
        "ucciok\n",
        UcciEngine::kName, UcciEngine::kVersion, UcciEngine::kNotice, threads.c_str());
    std::fflush(stdout);
}

void UcciConsole::announceUci() const {
    std::printf(
        "id name %s %s\n"
        "id author the Chuhe developers\n"
        "option name Hash type spin default 16 min 16 max 1024\n"
        "option name Threads type spin default 1 min 1 max %d\n"
        "option name Ponder type check default false\n"
        "option name OwnBook type check default true\n"
        "option name BookFiles type string default <empty>\n"
        "option name UseHash type check default true\n"
        "option name Pruning type combo default large var none var small var medium var large\n"
        "option name Knowledge type combo default large var none var small var medium var large\n"
        "option name Evaluation type combo default network var network var classical\n"
        "option name EvalFile type string default <built-in>\n"
        "option name Randomness type combo default none var none var tiny var small var medium var large "
        "var huge\n"
        "option name Idle type combo default none var none var small var medium var large\n"
        "option name Promotion type check default false\n"
        "option name Clear Hash type button\n"
        "uciok\n",
        UcciEngine::kName, UcciEngine::kVersion, maxThreads());
    std::fflush(stdout);
}

BenchResult UcciConsole::bench(int depth) {
    const bool batch = engine_.limits().batch;
    std::FILE* quiet = nullptr;
    engine_.setOutput(quiet);
    engine_.command("setoption batch on");
    const std::string go = "go depth " + std::to_string(depth);
    std::uint64_t nodes = 0;
    const std::int64_t start = TimeManager::now();
    for (const char* position : kBenchPositions) {
        // Each position from an empty table, so that every run counts the same nodes.
        engine_.command("setoption newgame");
        engine_.command(position);
        engine_.command(go.c_str());
        nodes += static_cast<std::uint64_t>(engine_.lastSearch().nodes);
    }
    const std::int64_t elapsed = TimeManager::now() - start;
    engine_.command(batch ? "setoption batch on" : "setoption batch off");
    engine_.setOutput(stdout);
    return {nodes, elapsed};
}

void UcciConsole::perft(int depth) const {
    Position position = engine_.position();
    const std::int64_t start = TimeManager::now();
    std::uint64_t nodes = depth <= 0 ? 1 : 0;
    Move moves[kMaxMoves];
    const int n = depth <= 0 ? 0 : position.generateLegalMoves(moves);
    for (int i = 0; i < n; ++i) {
        if (!position.makeMove(moves[i])) continue;
        const std::uint64_t count = position.perft(depth - 1);
        position.unmakeMove();
        nodes += count;
        std::printf("%s: %llu\n", moveText(moves[i]).c_str(), static_cast<unsigned long long>(count));
    }
    const std::int64_t elapsed = TimeManager::now() - start;
    const unsigned long long nps =
        elapsed > 0 ? nodes * 1000ull / static_cast<unsigned long long>(elapsed) : 0;
    std::printf("nodes %llu time %lld nps %llu\n", static_cast<unsigned long long>(nodes),
                static_cast<long long>(elapsed), nps);
    std::fflush(stdout);
}

void UcciConsole::display() const {
    static constexpr char kLetters[2][8] = {{'.', 'R', 'N', 'B', 'A', 'K', 'C', 'P'},
                                            {'.', 'r', 'n', 'b', 'a', 'k', 'c', 'p'}};
    const Position& position = engine_.position();
    for (int row = 9; row >= 0; --row) {
        std::printf("%d ", row);
        for (int column = 0; column <= 8; ++column) {
            const int piece = position.pieceAt(squareAt(column, row));
            std::printf(" %c", isPiece(piece) ? kLetters[pieceSide(piece)][pieceKind(piece)] : '.');
        }
        std::printf("\n");
    }
    std::printf("   a b c d e f g h i\nfen %s\n", position.fen().c_str());
    std::fflush(stdout);
}

}  // namespace chuhe::ucci

#pragma once

// The engine state behind the six entry points: the position, the search settings, the hash
// table, the random generator and the command loop that acts on each parsed line. Every reply
// goes through the registered callback; the search's own UCCI lines go to the output stream.

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "CommandParser.h"
#include "EngineInput.h"
#include "HashTable.h"
#include "Position.h"
#include "Rc4.h"
#include "Search.h"
#include "SearchLimits.h"

namespace chuhe::ucci {

// Move status flags of a position command's last move.
enum MoveStatus : int {
    kMoveNormal = 0,
    kMoveCapture = 1,
    kMoveCheck = 2,
    kMoveMate = 4,
    kMovePerpetual = 8,
    kMovePerpetualWin = 16,
    kMovePerpetualLoss = 32,
    kMoveDraw = 64,
    kMoveInCheck = 128,
    kMoveIllegal = 256,
};

class UcciEngine {
  public:
    using ReplyCallback = void (*)(const char*);

    static constexpr const char* kName = "Chuhe";
    static constexpr const char* kVersion = "1.0";
    static constexpr const char* kNotice = "(C) 2026 the Chuhe developers, all rights reserved";

    UcciEngine();
    UcciEngine(const UcciEngine&) = delete;
    UcciEngine& operator=(const UcciEngine&) = delete;

    void setCallback(ReplyCallback callback) { callback_ = callback; }
    // Where a running search looks for commands; null (the library's case) means nowhere: in a
    // host program standard input belongs to the host, and commands come only through the entry
    // points.
    void setInput(EngineInput* input) { input_ = input; }
    // Where the search writes its UCCI lines (and probe its findings); null writes nothing.
    void setOutput(std::FILE* output) { output_ = output; }
    // The search's lines in UCI form, without the best-move line, which the caller then writes;
    // a position the rules have ended is searched all the same when it has a legal move.
    void setUciOutput(bool uci) { uci_ = uci; }

    void engineInfo();
    void start();
    void newGame(const char* startFen, bool useRandomMask, bool useBook);
    void command(const char* line);
    void stop();

    const Position& position() const { return position_; }
    const SearchLimits& limits() const { return limits_; }
    const HashTable& hashTable() const { return table_; }
    bool ponderTime() const { return ponderTime_; }
    bool promotion() const { return promotion_; }
    const SearchResult& lastSearch() const { return lastSearch_; }
    // Search threads. The protocol of the six entry points has no such option, so the game's
    // engine always searches on one thread; only the console engine sets more.
    void setThreads(int threads) { threads_ = std::clamp(threads, 1, Search::kMaxThreads); }
    int threads() const { return threads_; }
    bool quitRequested() const { return search_.quitRequested(); }

  private:
    void reply(const char* text) const;
    void setOption(const ParsedCommand& command);
    void reportStatus(const ParsedCommand& command);
    int moveStatus(Move move);
    void banMoves(const ParsedCommand& command);
    void go(const ParsedCommand& command);
    void probe(const ParsedCommand& command);
    void probeLine(std::string_view line);
    void setBookPath(std::string_view value);
    void loadNetwork(std::string_view path);
    // Reads `fen` into `position` unless it is no position to search; then replies (or writes, for
    // probe) "info string invalid FEN: ..." and leaves `position` as it was.
    bool setPositionFrom(std::string_view fen, Position& position, bool toOutput);

    ReplyCallback callback_ = nullptr;
    EngineInput* input_ = nullptr;
    std::FILE* output_ = stdout;

    Position position_;
    Position probePosition_;
    Position scratch_;  // where a FEN is tried before it replaces a position
    SearchLimits limits_;
    bool ponderTime_ = false;
    bool promotion_ = false;
    int threads_ = 1;
    bool uci_ = false;
    HashTable table_;
    Rc4 random_;
    Search search_;
    SearchResult lastSearch_;
    // The evaluation network while positional knowledge is on: the built-in one, one loaded by
    // "setoption evalfile", or none ("setoption evaluation classical").
    std::unique_ptr<Network> loadedNetwork_;
    const Network* network_ = embeddedNetwork();
    bool useNetwork_ = true;
    CommandParser parser_;
    CommandParser probeParser_;  // for probe lines that arrive during a search
};

}  // namespace chuhe::ucci

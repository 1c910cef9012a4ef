#pragma once

// The engine state behind the six entry points: the position, the search settings, the hash
// table, the random generator and the command loop that acts on each parsed line. Every reply
// goes through the registered callback; the search's own UCCI lines go to the output stream.

#include <algorithm>
#include <cstdio>
#include <string>

#include "CommandParser.h"
#include "EngineInput.h"
#include "EngineStdin.h"
#include "HashTable.h"
#include "MoveStatus.h"
#include "Position.h"
#include "Rc4.h"
#include "Search.h"
#include "SearchLimits.h"

namespace chuhe::ucci {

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
    // Where a running search looks for commands; null means the process's standard input.
    void setInput(EngineInput* input) { input_ = input; }
    // Where the search writes its UCCI lines (and probe its findings); null writes nothing.
    void setOutput(std::FILE* output) { output_ = output; }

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

    ReplyCallback callback_ = nullptr;
    EngineInput* input_ = nullptr;
    std::FILE* output_ = stdout;
    EngineStdin stdin_;

    Position position_;
    Position probePosition_;
    SearchLimits limits_;
    bool ponderTime_ = false;
    bool promotion_ = false;
    int threads_ = 1;
    HashTable table_;
    Rc4 random_;
    Search search_;
    SearchResult lastSearch_;
    CommandParser parser_;
    CommandParser probeParser_;  // for probe lines that arrive during a search
};

}  // namespace chuhe::ucci

#pragma once

// Chuhe's tree search: iterative deepening over a principal-variation search with a
// transposition table kept from search to search, quiescence search, null-move, futility and
// late-move pruning, late-move reductions steered by history, and check extensions. It writes
// its UCCI lines (info, bestmove, nobestmove) to an output stream and leaves the position as it
// found it. With more than one thread, helper searches of their own copies of the position share
// the table (each finds entries the others stored) while the calling thread decides the move.

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "EngineInput.h"
#include "EvalCache.h"
#include "Evaluate.h"
#include "HashTable.h"
#include "Network.h"
#include "Position.h"
#include "Rc4.h"
#include "SearchLimits.h"
#include "TimeManager.h"

namespace chuhe {

struct SearchResult {
    Move move = kNoMove;
    Move ponderMove = kNoMove;
    bool fromBook = false;
    int score = 0;
    int depth = 0;  // last depth completed
    std::int64_t nodes = 0;
    bool stopCommand = false;  // a "stop" line ended the search
    bool ponderHit = false;    // a "ponderhit" line arrived during it
};

// What a search may use besides the position and its settings.
struct SearchContext {
    HashTable* table = nullptr;
    Rc4* random = nullptr;
    EngineInput* input = nullptr;  // polled unless the batch flag is on; may be null
    std::FILE* output = nullptr;   // UCCI lines; null writes nothing
    bool promotion = false;        // while on, a board without attacking pieces is no draw
    int threads = 1;               // search threads, the calling one included
    // Evaluates in place of the hand-written evaluation while positional knowledge is on; null
    // keeps the hand-written one.
    const Network* network = nullptr;
    // UCI lines ("score cp N" or "score mate N", and nps) instead of UCCI ones, and no best-move
    // line: a UCI engine may owe it until "stop" or "ponderhit", so the caller writes it.
    bool uci = false;
    // Search a position that the rules have already ended (drawn by material or by the quiet-move
    // count, a repetition ruled) when it has legal moves: a UCI GUI that judges by rules of its
    // own would take "bestmove (none)" for a side without a move.
    bool playEndedGames = false;
    // Receives a "probe ..." line that arrives during the search.
    std::function<void(std::string_view)> onProbe;
};

class Search {
  public:
    static constexpr int kMate = 10000;
    static constexpr int kWin = 9800;       // beyond this a forced win or loss has been found
    static constexpr int kBanScore = 9500;  // losing by a perpetual check or chase
    static constexpr int kMaxPly = 96;

    static constexpr int kMaxThreads = 64;

    Search();
    Search(const Search&) = delete;
    Search& operator=(const Search&) = delete;
    ~Search();

    SearchResult run(Position& position, const SearchLimits& limits, const SearchContext& context,
                     int depthLimit);

    // A score as UCI gives it: "cp N", or "mate N" in moves (negative when the side to move is
    // mated).
    static std::string uciScore(int score);

    // A "quit" line arrived while the last search was running.
    bool quitRequested() const { return quitRequested_; }

  private:
    struct RootMove {
        Move move;
        int score;
    };

    bool gameAlreadyOver() const;
    bool tryBookMove(SearchResult& result);
    void prepare();
    void resetTables();
    int collectRootMoves();
    void iterate(int depthLimit, SearchResult& result);
    // Helper threads: each searches a copy of the position until the calling thread stops.
    void startHelpers(int count, int depthLimit);
    std::int64_t stopHelpers();
    void helperMain(int index, int depthLimit);
    int searchRoot(int depth, int alpha, int beta, int& othersNotLosing);
    int searchWithAspiration(int depth, int previous, int& othersNotLosing);
    int negamax(int depth, int alpha, int beta, int ply, bool allowNull);
    int searchMoves(int depth, int alpha, int beta, int ply, bool pvNode, bool inCheck, Move hashMove);
    int quiesce(int alpha, int beta, int ply);
    int repetitionScore(int ply);
    bool nullMoveAllowed() const;
    // Makes `move` at `ply`, carrying the table sum to the next ply; `willProbe` starts loading
    // the child's hash entry (a quiescence node never probes, so it would only cost).
    bool makeMove(Move move, int ply, bool willProbe);
    int evaluate(int ply) {
        int score;
        if (evalCache_.find(position_->key(), score)) return score;
        score = network_ != nullptr ? networkEvaluate(ply) : evaluator_.evaluate(*position_, tableSum_[ply]);
        evalCache_.store(position_->key(), score);
        return score;
    }
    int networkEvaluate(int ply);
    // Brings the accumulators of `ply` up to date from the nearest ply above that has them.
    void updateAccumulators(int ply);

    // Returns the number of moves the picker picks one by one, their places in `top`.
    int scoreMoves(const Move* moves, int count, int* scores, Move hashMove, int ply,
                   std::int16_t* top) const;
    // `judgeLosing` sends captures that give up material to the back of the order.
    int scoreCaptures(const Move* moves, int count, int* scores, bool judgeLosing) const;
    // A piece takes a lesser one (by a margin) on a point the opponent defends.
    bool givesUpMaterial(Move move) const;
    void rememberQuiet(Move move, int depth, int ply, const Move* tried, int triedCount);
    int& historyOf(Move move) { return history_[position_->pieceAt(moveFrom(move))][moveTo(move)]; }
    Move counterMove() const;
    bool isCapture(Move move) const { return position_->pieceAt(moveTo(move)) != kEmpty; }
    bool isBanned(Move move) const;

    void countNode();
    bool stopped() const { return stop_->load(std::memory_order_relaxed); }
    void requestStop() { stop_->store(true, std::memory_order_relaxed); }
    void checkLimits();
    void pollInput();
    void updatePv(int ply, Move move);
    void writeInfo(int depth, int score) const;
    void writeBestMove(const SearchResult& result) const;
    void writeNoMove() const;
    void write(const char* text) const;

    Position* position_ = nullptr;
    const SearchLimits* limits_ = nullptr;
    const SearchContext* context_ = nullptr;
    Evaluator evaluator_;
    EvalCache evalCache_;
    TimeManager timer_;
    std::int64_t nodes_ = 0;
    std::atomic<bool> stopFlag_{false};
    std::atomic<bool>* stop_ = &stopFlag_;  // a helper reads the calling thread's flag
    bool helper_ = false;
    bool allowAbandon_ = false;
    bool quitRequested_ = false;
    bool stopCommand_ = false;
    bool ponderHit_ = false;
    bool useHash_ = false;

    RootMove rootMoves_[kMaxMoves];
    int rootCount_ = 0;

    Move killers_[kMaxPly + 1][2] = {};
    int history_[kPieceCodes][kSquares] = {};
    Move counters_[32][kSquares] = {};  // the reply that refuted a move, by its piece and target
    int evalStack_[kMaxPly + 2] = {};   // static evaluation by ply (-kInfinity in check)
    Move pv_[kMaxPly + 1][kMaxPly + 1] = {};
    int pvLength_[kMaxPly + 1] = {};
    int tableSum_[kMaxPly + 2] = {};  // the evaluator's table sum at each ply, kept move by move

    // The network's accumulators by ply, brought up to date only when a ply is evaluated: most
    // nodes are cut off (or found in the evaluation cache) before they evaluate.
    struct NetworkPly {
        Network::Accumulator accumulator;
        bool ready = false;
        int piece = kEmpty;  // the move that led here (kEmpty for a null move)
        int from = 0;
        int to = 0;
        int captured = kEmpty;
    };
    const Network* network_ = nullptr;
    std::unique_ptr<NetworkPly[]> networkPlies_;

    struct Helper;
    std::vector<std::unique_ptr<Helper>> helpers_;
};

}  // namespace chuhe

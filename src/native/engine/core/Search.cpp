#include "Search.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>
#include <utility>

#include "Book.h"
#include "EngineStdin.h"

namespace chuhe {

namespace {

constexpr int kInfinity = 20000;
constexpr int kHashMoveScore = 1 << 30;
constexpr int kCaptureScore = 1 << 24;
constexpr int kKillerScore = 1 << 23;
constexpr int kCounterScore = kKillerScore - 1;
// Captures that give a piece for a lesser defended one come after the quiet moves' best.
constexpr int kBadCaptureScore = -(1 << 22);
// History scores stay within +-kHistoryMax: each update moves a score part of the way from
// where it is towards the bound, so old results fade as new ones come in.
constexpr int kHistoryMax = 1 << 14;

// Late-move reductions growing with the logarithms of the depth and of the move's number.
struct ReductionTable {
    int values[64][64];
    ReductionTable() {
        for (int depth = 0; depth < 64; ++depth)
            for (int number = 0; number < 64; ++number)
                values[depth][number] =
                    depth == 0 || number == 0
                        ? 0
                        : static_cast<int>(std::lround(std::log(depth) * std::log(number) / 2.2));
    }
    const int* operator[](int depth) const { return values[depth]; }
};
const ReductionTable kReductions;

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// Least valuable attacker first.
int attackerRank(int kind) {
    static constexpr int kRanks[8] = {0, 5, 3, 2, 2, 6, 3, 1};
    return kRanks[kind & 7];
}

void addHistory(int& entry, int bonus) {
    entry += bonus - entry * std::abs(bonus) / kHistoryMax;
}

int scoreToTable(int score, int ply) {
    if (score > Search::kWin) return score + ply;
    if (score < -Search::kWin) return score - ply;
    return score;
}

int scoreFromTable(int score, int ply) {
    if (score > Search::kWin) return score - ply;
    if (score < -Search::kWin) return score + ply;
    return score;
}

// Hands out the moves best score first, the first of equal scores first: while moves scored at
// or above kCounterScore (hash move, captures, killers, counter-move) are left, the next pick
// swaps the best of them with the move in front; then the rest (quiet moves by history and
// captures judged to lose material) is sorted once, equal scores keeping their order. The picker
// keeps the places of the few moves above that line, so a pick looks at them alone instead of
// scanning the whole list.
class MovePicker {
  public:
    static constexpr int kSortBelow = kCounterScore;

    // `top` holds the places of the moves scored at or above kSortBelow (in any order) and room
    // for one more; the picker works on it.
    MovePicker(Move* moves, int* scores, int count, std::int16_t* top, int topCount)
        : moves_(moves), scores_(scores), count_(count), topCount_(topCount), top_(top) {}

    // Notes the place `index` of a move scored `score` in `top` if the picker picks it one by one
    // (written always, kept by the count: no branch).
    static void noteTop(std::int16_t* top, int& topCount, int index, int score) {
        top[topCount] = static_cast<std::int16_t>(index);
        topCount += score >= kSortBelow ? 1 : 0;
    }

    // Fills `top` for a list scored without it.
    static int collectTop(const int* scores, int count, std::int16_t* top) {
        int topCount = 0;
        for (int i = 0; i < count; ++i)
            noteTop(top, topCount, i, scores[i]);
        return topCount;
    }

    void pick(int index) {
        if (index >= sortedFrom_) return;
        if (topCount_ == 0) {
            sortRest(index);
            return;
        }
        int slot = 0;
        for (int k = 1; k < topCount_; ++k) {
            const int place = top_[k];
            const int bestPlace = top_[slot];
            if (scores_[place] > scores_[bestPlace] ||
                (scores_[place] == scores_[bestPlace] && place < bestPlace))
                slot = k;
        }
        const int best = top_[slot];
        top_[slot] = top_[--topCount_];
        if (best == index) return;
        // The move in front goes to the best one's place, and so does its entry if it has one.
        for (int k = 0; k < topCount_; ++k) {
            if (top_[k] == index) {
                top_[k] = static_cast<std::int16_t>(best);
                break;
            }
        }
        std::swap(moves_[index], moves_[best]);
        std::swap(scores_[index], scores_[best]);
    }

    // The move at `index` is the one the next pick for that place will give.
    bool settled(int index) const { return index >= sortedFrom_; }

    // Gives the move at `index` (just picked) a lower score and picks again for that place.
    void demote(int index, int score) {
        scores_[index] = score;
        if (score >= kSortBelow) top_[topCount_++] = static_cast<std::int16_t>(index);
        sortedFrom_ = kMaxMoves;
        pick(index);
    }

  private:
    // Insertion sort, best first, equal scores keeping their order. Each move travels as one
    // word: its score above its place (earlier places rank higher) above the move, so words never
    // tie and a single comparison and a single copy serve each step.
    void sortRest(int index) {
        std::uint64_t words[kMaxMoves];
        const int n = count_ - index;
        for (int i = 0; i < n; ++i)
            words[i] = rankWord(scores_[index + i], i, moves_[index + i]);
        std::sort(words, words + n, std::greater<>());
        for (int i = 0; i < n; ++i) {
            moves_[index + i] = static_cast<Move>(words[i]);
            scores_[index + i] = static_cast<int>(static_cast<std::int64_t>(words[i] - kScoreBias) >> 32);
        }
        sortedFrom_ = index;
    }

    // Scores sit above the place and the move, offset so that unsigned order is score order.
    static constexpr std::uint64_t kScoreBias = std::uint64_t{1} << 63;
    static std::uint64_t rankWord(int score, int place, Move move) {
        return (static_cast<std::uint64_t>(static_cast<std::int64_t>(score)) << 32) + kScoreBias +
               (static_cast<std::uint64_t>(0xFFFF - place) << 16) + move;
    }

    Move* moves_;
    int* scores_;
    int count_;
    int sortedFrom_ = kMaxMoves;  // from here on the moves stand in order
    int topCount_;
    std::int16_t* top_;  // places of the unpicked moves scored at or above kSortBelow
};

}  // namespace

// --- Entry ------------------------------------------------------------------------------------

// A helper thread with its own search and its own copy of the position.
struct Search::Helper {
    Search search;
    Position position;
    SearchContext context;
    std::thread thread;
};

Search::Search() : networkPlies_(std::make_unique<NetworkPly[]>(kMaxPly + 2)) {}

Search::~Search() {
    stopHelpers();
}

SearchResult Search::run(Position& position, const SearchLimits& limits, const SearchContext& context,
                         int depthLimit) {
    position_ = &position;
    limits_ = &limits;
    context_ = &context;
    nodes_ = 0;
    stop_ = &stopFlag_;
    stopFlag_.store(false);
    helper_ = false;
    allowAbandon_ = false;
    quitRequested_ = false;
    stopCommand_ = false;
    ponderHit_ = false;
    timer_.start(limits);
    SearchResult result;
    if (gameAlreadyOver() && !(context.playEndedGames && position.historyLength() < Position::kMaxHistory)) {
        writeNoMove();
        return result;
    }
    if (limits.useBook && tryBookMove(result)) {
        writeBestMove(result);
        return result;
    }
    if (depthLimit <= 0 || collectRootMoves() == 0) {
        writeNoMove();
        return result;
    }
    prepare();
    depthLimit = std::min(depthLimit, SearchLimits::kMaxDepth);
    startHelpers(std::clamp(context.threads, 1, kMaxThreads) - 1, depthLimit);
    iterate(depthLimit, result);
    result.nodes = nodes_ + stopHelpers();
    result.stopCommand = stopCommand_;
    result.ponderHit = ponderHit_;
    writeBestMove(result);
    return result;
}

bool Search::gameAlreadyOver() const {
    Position& p = *position_;
    if (!context_->promotion && p.isMaterialDraw()) return true;
    if (p.nonCaptureCount() >= Position::kNonCaptureLimit) return true;
    if (p.historyLength() >= Position::kMaxHistory) return true;
    return p.repetitionVerdict(3) != kRepNone;
}

bool Search::tryBookMove(SearchResult& result) {
    const std::vector<BookMove> moves = Book::lookup(limits_->bookPath, *position_);
    int total = 0;
    for (const BookMove& candidate : moves)
        total += candidate.weight;
    if (total <= 0 || context_->random == nullptr) return false;
    int pick = static_cast<int>(context_->random->next() % static_cast<std::uint32_t>(total));
    Move chosen = kNoMove;
    for (const BookMove& candidate : moves) {
        pick -= candidate.weight;
        if (pick < 0) {
            chosen = candidate.move;
            break;
        }
    }
    if (chosen == kNoMove || isBanned(chosen) || !position_->makeMove(chosen)) return false;
    const bool repeats = position_->repetitionVerdict(1) != kRepNone;
    position_->unmakeMove();
    if (repeats) return false;
    result.move = chosen;
    result.fromBook = true;
    return true;
}

bool Search::isBanned(Move move) const {
    const int count = std::clamp(limits_->banCount, 0, SearchLimits::kMaxBanned);
    for (int i = 0; i < count; ++i)
        if (limits_->banned[i] == move) return true;
    return false;
}

void Search::prepare() {
    useHash_ = limits_->useHash && context_->table != nullptr && !context_->table->empty();
    // What earlier searches of the game stored stays useful, unless evaluation noise is on: each
    // search draws its own noise, and the scores of another would not fit it.
    if (context_->table != nullptr) {
        if (limits_->randomMask != 0)
            context_->table->clear();
        else
            context_->table->newSearch();
    }
    evaluator_.prepare(*position_);
    evaluator_.setKnowledge(limits_->knowledge);
    std::uint64_t salt = 0;
    if (limits_->randomMask != 0 && context_->random != nullptr)
        salt = (static_cast<std::uint64_t>(context_->random->next()) << 32) | context_->random->next();
    evaluator_.setNoise(limits_->randomMask, salt);
    tableSum_[0] = evaluator_.tableSum(*position_);
    network_ = limits_->knowledge ? context_->network : nullptr;
    if (network_ != nullptr) {
        network_->refresh(*position_, networkPlies_[0].accumulator);
        networkPlies_[0].ready = true;
    }
    evalCache_.clear();
    resetTables();
}

void Search::resetTables() {
    std::memset(killers_, 0, sizeof killers_);
    std::memset(history_, 0, sizeof history_);
    std::memset(counters_, 0, sizeof counters_);
}

int Search::collectRootMoves() {
    Move moves[kMaxMoves];
    const int n = position_->generateLegalMoves(moves);
    rootCount_ = 0;
    for (int i = 0; i < n; ++i)
        if (!isBanned(moves[i])) rootMoves_[rootCount_++] = {moves[i], 0};
    // Captures of valuable pieces first at depth 1; later depths keep the best move in front.
    std::stable_sort(rootMoves_, rootMoves_ + rootCount_, [this](const RootMove& a, const RootMove& b) {
        return Evaluator::pieceValue(position_->pieceAt(moveTo(a.move))) >
               Evaluator::pieceValue(position_->pieceAt(moveTo(b.move)));
    });
    return rootCount_;
}

// --- Helper threads ---------------------------------------------------------------------------

void Search::startHelpers(int count, int depthLimit) {
    while (static_cast<int>(helpers_.size()) < count)
        helpers_.push_back(std::make_unique<Helper>());
    for (int i = 0; i < count; ++i) {
        Helper& helper = *helpers_[static_cast<std::size_t>(i)];
        helper.position = *position_;
        helper.context = SearchContext{};
        helper.context.table = context_->table;
        helper.context.promotion = context_->promotion;
        helper.context.network = context_->network;
        Search& search = helper.search;
        search.position_ = &helper.position;
        search.limits_ = limits_;
        search.context_ = &helper.context;
        search.stop_ = &stopFlag_;
        search.helper_ = true;
        search.nodes_ = 0;
        search.useHash_ = useHash_;
        search.evaluator_ = evaluator_;
        search.tableSum_[0] = tableSum_[0];
        search.network_ = network_;
        search.networkPlies_[0] = networkPlies_[0];
        search.evalCache_.clear();
        search.rootCount_ = rootCount_;
        std::copy(rootMoves_, rootMoves_ + rootCount_, search.rootMoves_);
        search.resetTables();
        helper.thread = std::thread([&search, i, depthLimit] { search.helperMain(i + 1, depthLimit); });
    }
}

std::int64_t Search::stopHelpers() {
    std::int64_t nodes = 0;
    bool any = false;
    for (auto& helper : helpers_)
        any |= helper->thread.joinable();
    if (!any) return 0;
    requestStop();
    for (auto& helper : helpers_) {
        if (!helper->thread.joinable()) continue;
        helper->thread.join();
        nodes += helper->search.nodes_;
    }
    return nodes;
}

// Helpers differ in where they begin, so that they are not all at the same depth of the same
// moves: every second one starts a depth ahead.
void Search::helperMain(int index, int depthLimit) {
    int previous = 0;
    for (int depth = 1 + (index & 1); depth <= depthLimit && !stopped(); ++depth) {
        int othersNotLosing = 0;
        const int score = searchWithAspiration(depth, previous, othersNotLosing);
        if (stopped()) break;
        previous = score;
    }
}

// --- Iterative deepening ----------------------------------------------------------------------

void Search::iterate(int depthLimit, SearchResult& result) {
    result.move = rootMoves_[0].move;
    int previousScore = 0;
    int stableDepths = 0;
    for (int depth = 1; depth <= depthLimit; ++depth) {
        allowAbandon_ = depth > 1;
        int othersNotLosing = 0;
        const int score = searchWithAspiration(depth, previousScore, othersNotLosing);
        if (stopped()) {
            // A depth cut short still improves on the last one when its first move (the previous
            // best) was searched and another move beat it.
            if (pvLength_[0] > 0 && pv_[0][0] != result.move && score > -kInfinity) result.move = pv_[0][0];
            break;
        }
        stableDepths = pv_[0][0] == result.move ? stableDepths + 1 : 0;
        result.move = pv_[0][0];
        result.ponderMove = pvLength_[0] > 1 ? pv_[0][1] : kNoMove;
        result.score = score;
        result.depth = depth;
        if (useHash_)
            context_->table->store(position_->key(), result.move, scoreToTable(score, 0), depth,
                                   Bound::kExact);
        writeInfo(depth, score);
        if (score > kWin || score < -kWin) break;
        if (othersNotLosing == 0) break;
        if (timer_.stopAfterDepth(nodes_, previousScore - score, stableDepths)) break;
        previousScore = score;
    }
}

int Search::searchWithAspiration(int depth, int previous, int& othersNotLosing) {
    if (depth < 4 || previous > kWin || previous < -kWin)
        return searchRoot(depth, -kInfinity, kInfinity, othersNotLosing);
    int window = 30;
    int alpha = previous - window;
    int beta = previous + window;
    while (true) {
        const int score = searchRoot(depth, alpha, beta, othersNotLosing);
        if (stopped()) return score;
        if (score <= alpha) {
            beta = (alpha + beta) / 2;
            alpha = std::max(-kInfinity, score - window);
        } else if (score >= beta) {
            beta = std::min(kInfinity, score + window);
        } else {
            return score;
        }
        window += window / 2 + 10;
        if (window > 800) {
            alpha = -kInfinity;
            beta = kInfinity;
        }
    }
}

int Search::searchRoot(int depth, int alpha, int beta, int& othersNotLosing) {
    Position& p = *position_;
    const bool inCheck = p.inCheck();
    int best = -kInfinity;
    othersNotLosing = 0;
    pvLength_[0] = 0;
    evalStack_[0] = inCheck ? -kInfinity : evaluate(0);
    for (int i = 0; i < rootCount_; ++i) {
        const Move move = rootMoves_[i].move;
        if (!makeMove(move, 0, true)) continue;
        countNode();
        const int newDepth = depth - 1 + (p.inCheck() ? 1 : 0);
        int score;
        if (i == 0) {
            score = -negamax(newDepth, -beta, -alpha, 1, true);
        } else {
            const bool reduce =
                depth >= 3 && i >= 4 && !inCheck && !p.inCheck() && p.lastCaptured() == kEmpty;
            const int reduction = reduce ? 1 + (i >= 12 && depth >= 6 ? 1 : 0) : 0;
            score = -negamax(newDepth - reduction, -alpha - 1, -alpha, 1, true);
            if (score > alpha && reduce) score = -negamax(newDepth, -alpha - 1, -alpha, 1, true);
            if (score > alpha && score < beta) score = -negamax(newDepth, -beta, -alpha, 1, true);
        }
        p.unmakeMove();
        if (stopped()) return best;
        rootMoves_[i].score = score;
        if (score > best) {
            if (best > -kWin) ++othersNotLosing;
            best = score;
            if (score > alpha) {
                alpha = score;
                updatePv(0, move);
                // Keep the best move in front for the next depth (and the next window).
                std::rotate(rootMoves_, rootMoves_ + i, rootMoves_ + i + 1);
            }
            if (score >= beta) return score;
        } else if (score > -kWin) {
            ++othersNotLosing;
        }
    }
    return best;
}

// --- Inner search -----------------------------------------------------------------------------

int Search::repetitionScore(int ply) {
    switch (position_->repetitionVerdict(1)) {
        case kRepNone:
            return kInfinity;
        case kRepSideToMoveOffends:
            return -kBanScore + ply;
        case kRepOpponentOffends:
            return kBanScore - ply;
        default:
            return 0;
    }
}

bool Search::makeMove(Move move, int ply, bool willProbe) {
    Position& p = *position_;
    const int from = moveFrom(move);
    const int to = moveTo(move);
    const int delta = evaluator_.moveDelta(p.pieceAt(from), from, to, p.pieceAt(to));
    // Started before the move is made, the loads of the child's entries (hash table, evaluation
    // cache) overlap the legality tests.
    const std::uint64_t childKey = p.keyAfter(move);
    if (useHash_ && willProbe) context_->table->prefetch(childKey);
    evalCache_.prefetch(childKey);
    NetworkPly& child = networkPlies_[ply + 1];
    child.piece = p.pieceAt(from);
    child.captured = p.pieceAt(to);
    if (!p.makeMove(move)) return false;
    tableSum_[ply + 1] = tableSum_[ply] + delta;
    child.ready = false;
    child.from = from;
    child.to = to;
    return true;
}

void Search::updateAccumulators(int ply) {
    int top = ply;
    while (!networkPlies_[top].ready)
        --top;
    for (int i = top + 1; i <= ply; ++i) {
        const NetworkPly& parent = networkPlies_[i - 1];
        NetworkPly& child = networkPlies_[i];
        if (child.piece == kEmpty)
            child.accumulator = parent.accumulator;
        else
            network_->update(parent.accumulator, child.accumulator, child.piece, child.from, child.to,
                             child.captured);
        child.ready = true;
    }
}

int Search::networkEvaluate(int ply) {
    updateAccumulators(ply);
    const Position& p = *position_;
#ifndef NDEBUG
    // Debug builds check every incremental update against a fresh sum (the tests search with
    // networks of random weights in debug builds).
    Network::Accumulator fresh;
    network_->refresh(p, fresh);
    assert(std::memcmp(&fresh.values, &networkPlies_[ply].accumulator.values, sizeof fresh.values) == 0);
#endif
    return network_->evaluate(networkPlies_[ply].accumulator, p.sideToMove()) + evaluator_.noiseOf(p);
}

bool Search::nullMoveAllowed() const {
    const Position& p = *position_;
    const int side = p.sideToMove();
    const int attackers = p.pieceCount(pieceCode(side, kRook)) + p.pieceCount(pieceCode(side, kHorse)) +
                          p.pieceCount(pieceCode(side, kCannon));
    return attackers >= 2;
}

Move Search::counterMove() const {
    const Position& p = *position_;
    const Move last = p.lastMove();
    if (last == kNoMove) return kNoMove;
    return counters_[p.pieceAt(moveTo(last)) & 31][moveTo(last)];
}

int Search::negamax(int depth, int alpha, int beta, int ply, bool allowNull) {
    Position& p = *position_;
    pvLength_[ply] = 0;
    if (depth <= 0) return quiesce(alpha, beta, ply);
    countNode();
    if (stopped()) return 0;
    const int repeated = repetitionScore(ply);
    if (repeated != kInfinity) return repeated;
    if (p.nonCaptureCount() >= Position::kNonCaptureLimit) return 0;
    if (ply >= kMaxPly || p.historyLength() >= Position::kMaxHistory - 1) return evaluate(ply);

    // Mate-distance bounds.
    alpha = std::max(alpha, -kMate + ply);
    beta = std::min(beta, kMate - ply - 1);
    if (alpha >= beta) return alpha;

    const bool pvNode = beta - alpha > 1;
    Move hashMove = kNoMove;
    if (useHash_) {
        if (const std::optional<HashEntry> entry = context_->table->probe(p.key())) {
            hashMove = entry->move;
            if (!pvNode && entry->depth >= depth) {
                const int score = scoreFromTable(entry->score, ply);
                if (entry->bound == Bound::kExact) return score;
                if (entry->bound == Bound::kLower && score >= beta) return score;
                if (entry->bound == Bound::kUpper && score <= alpha) return score;
            }
        }
    }

    const bool inCheck = p.inCheck();
    const bool prune = limits_->pruning && !pvNode && !inCheck && beta < kWin && beta > -kWin;
    const int staticEval = inCheck ? -kInfinity : evaluate(ply);
    evalStack_[ply] = staticEval;
    // Better than two plies ago: the side to move is making progress, so prune a little less.
    const bool improving = !inCheck && ply >= 2 && staticEval > evalStack_[ply - 2];

    // Far enough above beta a shallow search would not come back under it.
    if (prune && depth <= 4 && staticEval - (100 - 30 * improving) * depth >= beta) return staticEval;

    if (prune && allowNull && depth >= 2 && staticEval >= beta && nullMoveAllowed() && p.makeNullMove()) {
        tableSum_[ply + 1] = tableSum_[ply];
        networkPlies_[ply + 1].ready = false;
        networkPlies_[ply + 1].piece = kEmpty;
        const int reduction = 2 + depth / 5 + (staticEval - beta > 200 ? 1 : 0);
        const int score = -negamax(depth - 1 - reduction, -beta, -beta + 1, ply + 1, false);
        p.unmakeNullMove();
        if (stopped()) return 0;
        if (score >= beta) return score > kWin ? beta : score;
    }

    if (hashMove != kNoMove && !p.isPseudoLegal(hashMove)) hashMove = kNoMove;
    // Without a hash move a principal node first finds one with a shallower search.
    if (pvNode && useHash_ && hashMove == kNoMove && depth >= 5) {
        negamax(depth - 2, alpha, beta, ply, true);
        if (stopped()) return 0;
        if (pvLength_[ply] > 0 && p.isPseudoLegal(pv_[ply][0])) hashMove = pv_[ply][0];
        pvLength_[ply] = 0;
    }
    return searchMoves(depth, alpha, beta, ply, pvNode, inCheck, hashMove);
}

int Search::searchMoves(int depth, int alpha, int beta, int ply, bool pvNode, bool inCheck, Move hashMove) {
    Position& p = *position_;
    const int staticEval = evalStack_[ply];
    const bool improving = !inCheck && ply >= 2 && staticEval > evalStack_[ply - 2];
    const bool prune = limits_->pruning && !pvNode && !inCheck && beta < kWin && beta > -kWin;
    Move moves[kMaxMoves];
    int scores[kMaxMoves];
    const int count = p.generateMoves(moves);
    std::int16_t top[kMaxMoves + 1];
    const int topCount = scoreMoves(moves, count, scores, hashMove, ply, top);
    MovePicker picker(moves, scores, count, top, topCount);

    const int originalAlpha = alpha;
    int best = -kInfinity;
    Move bestMove = kNoMove;
    int legal = 0;
    Move quietsTried[kMaxMoves];
    int quietCount = 0;
    const int lateLimit = improving ? 6 + 4 * depth * depth : 4 + 3 * depth * depth;
    for (int i = 0; i < count; ++i) {
        picker.pick(i);
        // Whether a capture gives up material is asked only once it comes to be searched: most
        // nodes are cut off by one of the first moves.
        while (scores[i] >= kCaptureScore && scores[i] < kHashMoveScore && givesUpMaterial(moves[i]))
            picker.demote(i, scores[i] - kCaptureScore + kBadCaptureScore - 16 * 1000);
        const Move move = moves[i];
        const bool capture = isCapture(move);
        const bool quietOrdinary = !capture && scores[i] < kCounterScore;
        const int history = quietOrdinary ? scores[i] : 0;
        // Once the order is settled the next move is known: its child's entry starts loading
        // while this move is searched.
        if (useHash_ && depth > 1 && i + 1 < count && picker.settled(i + 1))
            context_->table->prefetch(p.keyAfter(moves[i + 1]));
        if (!makeMove(move, ply, depth > 1)) continue;
        ++legal;
        const bool givesCheck = p.inCheck();
        // Quiet moves late in the list, or that cannot lift a hopeless score, are not searched
        // near the leaves.
        if (prune && legal > 1 && quietOrdinary && !givesCheck && best > -kWin) {
            const bool futile = depth <= 3 && staticEval + 120 + 180 * (depth - 1) <= alpha;
            const bool late = depth <= 3 && legal > lateLimit;
            if (futile || late) {
                p.unmakeMove();
                continue;
            }
        }
        const int newDepth = depth - 1 + (givesCheck ? 1 : 0);
        int score;
        if (legal == 1) {
            score = -negamax(newDepth, -beta, -alpha, ply + 1, true);
        } else {
            int reduction = 0;
            if (depth >= 3 && legal > 2 + pvNode && !inCheck && !givesCheck &&
                (quietOrdinary || scores[i] <= kBadCaptureScore)) {
                reduction = kReductions[std::min(depth, 63)][std::min(legal, 63)] + (pvNode ? 0 : 1) +
                            (improving ? 0 : 1) - history / 6000;
                reduction = std::clamp(reduction, 1, std::max(1, newDepth - 1));
            }
            score = -negamax(newDepth - reduction, -alpha - 1, -alpha, ply + 1, true);
            if (score > alpha && reduction > 0) score = -negamax(newDepth, -alpha - 1, -alpha, ply + 1, true);
            if (score > alpha && score < beta) score = -negamax(newDepth, -beta, -alpha, ply + 1, true);
        }
        p.unmakeMove();
        if (stopped()) return 0;
        if (score > best) {
            best = score;
            bestMove = move;
            if (score > alpha) {
                alpha = score;
                updatePv(ply, move);
                if (score >= beta) {
                    if (!capture) rememberQuiet(move, depth, ply, quietsTried, quietCount);
                    break;
                }
            }
        }
        if (!capture && quietCount < kMaxMoves) quietsTried[quietCount++] = move;
    }
    if (legal == 0) return -kMate + ply;  // checkmated or stalemated: both lose
    if (useHash_) {
        const Bound bound =
            best >= beta ? Bound::kLower : (best > originalAlpha ? Bound::kExact : Bound::kUpper);
        context_->table->store(p.key(), bound == Bound::kUpper ? kNoMove : bestMove, scoreToTable(best, ply),
                               depth, bound);
    }
    return best;
}

int Search::quiesce(int alpha, int beta, int ply) {
    Position& p = *position_;
    pvLength_[ply] = 0;
    countNode();
    if (stopped()) return 0;
    if (ply >= kMaxPly || p.historyLength() >= Position::kMaxHistory - 1) return evaluate(ply);
    const bool inCheck = p.inCheck();
    Move moves[kMaxMoves];
    int scores[kMaxMoves];
    std::int16_t top[kMaxMoves + 1];
    int topCount;
    int count;
    int best;
    if (inCheck) {
        // Repeated checks could otherwise go on for ever inside the quiescence search.
        const int repeated = repetitionScore(ply);
        if (repeated != kInfinity) return repeated;
        best = -kMate + ply;
        count = p.generateMoves(moves);
        topCount = scoreMoves(moves, count, scores, kNoMove, ply, top);
    } else {
        // Far above beta the positional terms cannot bring the score back under it.
        const int quick = evaluator_.quickEvaluate(p, tableSum_[ply]);
        const bool lazy = limits_->knowledge && network_ == nullptr;
        if (lazy && quick - Evaluator::kLazyMargin >= beta) return quick;
        // Far below alpha the positional terms would not raise the stand-pat score to it either;
        // only the captures below can.
        const bool hopeless = lazy && quick + Evaluator::kLazyMargin <= alpha;
        best = hopeless ? quick : evaluate(ply);
        if (best >= beta) return best;
        alpha = std::max(alpha, best);
        count = p.generateCaptures(moves);
        // Whether a capture gives up material is judged only for the captures reached below.
        scoreCaptures(moves, count, scores, false);
        topCount = MovePicker::collectTop(scores, count, top);
    }
    MovePicker picker(moves, scores, count, top, topCount);
    for (int i = 0; i < count; ++i) {
        picker.pick(i);
        const Move move = moves[i];
        if (!inCheck) {
            const int victim = Evaluator::pieceValue(p.pieceAt(moveTo(move)));
            if (best + victim + 120 < alpha) continue;  // even winning the piece cannot reach alpha
            // Giving a piece for a lesser defended one rarely pays inside the quiescence search.
            if (givesUpMaterial(move)) continue;
        }
        if (!makeMove(move, ply, false)) continue;
        const int score = -quiesce(-beta, -alpha, ply + 1);
        p.unmakeMove();
        if (stopped()) return 0;
        if (score <= best) continue;
        best = score;
        if (score <= alpha) continue;
        alpha = score;
        updatePv(ply, move);
        if (score >= beta) break;
    }
    return best;
}

// --- Ordering ---------------------------------------------------------------------------------

// Most valuable victim first, least valuable attacker next; a capture that gives a piece for a
// lesser one the opponent defends goes last.
int Search::scoreCaptures(const Move* moves, int count, int* scores, bool judgeLosing) const {
    const Position& p = *position_;
    for (int i = 0; i < count; ++i) {
        const Move move = moves[i];
        const int victim = p.pieceAt(moveTo(move));
        const int mover = p.pieceAt(moveFrom(move));
        const int gain = Evaluator::pieceValue(victim) * 16 - attackerRank(mover);
        const bool losing = judgeLosing && givesUpMaterial(move);
        scores[i] = losing ? kBadCaptureScore - 16 * 1000 + gain : kCaptureScore + gain;
    }
    return count;
}

bool Search::givesUpMaterial(Move move) const {
    const Position& p = *position_;
    return Evaluator::pieceValue(p.pieceAt(moveFrom(move))) >
               Evaluator::pieceValue(p.pieceAt(moveTo(move))) + 50 &&
           p.isAttacked(moveTo(move), p.sideToMove() ^ 1);
}

// One pass: the hash move, then captures as scoreCaptures gives them, killers, the counter-move
// and history. Returns how many moves scored at or above the picker's sorting line, their places
// in `top`.
int Search::scoreMoves(const Move* moves, int count, int* scores, Move hashMove, int ply,
                       std::int16_t* top) const {
    const Position& p = *position_;
    // Read once: the places written to `top` could, for all the compiler knows, be the killers.
    const Move killer0 = killers_[std::min(ply, kMaxPly)][0];
    const Move killer1 = killers_[std::min(ply, kMaxPly)][1];
    const Move counter = counterMove();
    int topCount = 0;
    for (int i = 0; i < count; ++i) {
        const Move move = moves[i];
        const int mover = p.pieceAt(moveFrom(move));
        const int victim = p.pieceAt(moveTo(move));
        int score;
        if (move == hashMove)
            score = kHashMoveScore;
        else if (victim != kEmpty)
            score = kCaptureScore + Evaluator::pieceValue(victim) * 16 - attackerRank(mover);
        else if (move == killer0)
            score = kKillerScore + 1;
        else if (move == killer1)
            score = kKillerScore;
        else if (move == counter)
            score = kCounterScore;
        else
            score = history_[mover][moveTo(move)];
        scores[i] = score;
        MovePicker::noteTop(top, topCount, i, score);
    }
    return topCount;
}

// A quiet move that cut off: it becomes a killer and the counter to the opponent's last move,
// its history rises and that of the quiet moves tried before it falls.
void Search::rememberQuiet(Move move, int depth, int ply, const Move* tried, int triedCount) {
    Move* killers = killers_[std::min(ply, kMaxPly)];
    if (killers[0] != move) {
        killers[1] = killers[0];
        killers[0] = move;
    }
    const Move last = position_->lastMove();
    if (last != kNoMove) counters_[position_->pieceAt(moveTo(last)) & 31][moveTo(last)] = move;
    const int bonus = std::min(depth * depth * 16, 1600);
    addHistory(historyOf(move), bonus);
    for (int i = 0; i < triedCount; ++i)
        addHistory(historyOf(tried[i]), -bonus);
}

void Search::updatePv(int ply, Move move) {
    pv_[ply][0] = move;
    const int childLength = ply + 1 <= kMaxPly ? pvLength_[ply + 1] : 0;
    const int length = std::min(childLength, kMaxPly - 1);
    for (int i = 0; i < length; ++i)
        pv_[ply][i + 1] = pv_[ply + 1][i];
    pvLength_[ply] = length + 1;
}

// --- Limits and input -------------------------------------------------------------------------

void Search::countNode() {
    ++nodes_;
    if (!helper_ && (nodes_ & limits_->pollMask) == 0) checkLimits();
}

void Search::checkLimits() {
    if (limits_->idle) sleepOneMillisecond();
    pollInput();
    if (allowAbandon_ && timer_.abandonDuringDepth(nodes_)) requestStop();
}

void Search::pollInput() {
    if (limits_->batch || context_->input == nullptr) return;
    std::string line;
    while (context_->input->readLine(line)) {
        if (startsWithNoCase(line, "isready")) {
            write("readyok\n");
        } else if (startsWithNoCase(line, "ponderhit")) {
            timer_.leavePonder();
            ponderHit_ = true;
        } else if (startsWithNoCase(line, "stop")) {
            requestStop();
            stopCommand_ = true;
        } else if (startsWithNoCase(line, "quit")) {
            requestStop();
            quitRequested_ = true;
        } else if (startsWithNoCase(line, "probe")) {
            if (context_->onProbe) context_->onProbe(line);
        } else {
            context_->input->defer(std::move(line));
        }
    }
}

// --- Output -----------------------------------------------------------------------------------

void Search::write(const char* text) const {
    if (context_->output == nullptr) return;
    std::fputs(text, context_->output);
    std::fflush(context_->output);
}

void Search::writeInfo(int depth, int score) const {
    if (context_->output == nullptr || helper_) return;
    const long long elapsed = static_cast<long long>(timer_.elapsed());
    const long long nodes = static_cast<long long>(nodes_);
    if (!context_->uci) {
        std::fprintf(context_->output, "info depth %d score %d time %lld nodes %lld pv", depth, score,
                     elapsed, nodes);
    } else {
        std::fprintf(context_->output, "info depth %d score %s time %lld nodes %lld nps %lld pv", depth,
                     uciScore(score).c_str(), elapsed, nodes, elapsed > 0 ? nodes * 1000 / elapsed : 0);
    }
    char text[5];
    for (int i = 0; i < pvLength_[0]; ++i) {
        writeMoveText(pv_[0][i], text);
        std::fprintf(context_->output, " %s", text);
    }
    std::fputc('\n', context_->output);
    std::fflush(context_->output);
}

std::string Search::uciScore(int score) {
    // A mate is given in moves: the plies to it, rounded up, negative when the mover is mated.
    if (score > kWin) return "mate " + std::to_string((kMate - score + 1) / 2);
    if (score < -kWin) return "mate " + std::to_string(-((kMate + score) / 2));
    return "cp " + std::to_string(score);
}

void Search::writeNoMove() const {
    if (!context_->uci) write("nobestmove\n");
}

void Search::writeBestMove(const SearchResult& result) const {
    if (context_->output == nullptr || context_->uci) return;
    char text[5];
    writeMoveText(result.move, text);
    std::fprintf(context_->output, "bestmove %s", text);
    if (result.ponderMove != kNoMove) {
        writeMoveText(result.ponderMove, text);
        std::fprintf(context_->output, " ponder %s", text);
    }
    if (limits_->draw && !result.fromBook && result.score < -100) std::fputs(" draw", context_->output);
    std::fputc('\n', context_->output);
    std::fflush(context_->output);
}

}  // namespace chuhe

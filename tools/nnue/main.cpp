// chuhe-nnue: the engine's side of the network's training (docs/engine.md, "The learned
// evaluation").
//
//   chuhe-nnue generate --games N --nodes N --seed S --out FILE [--random-plies N]
//                       [--classical | --network FILE]
//       plays N games of Chuhe against itself, each move searched to a node budget with the
//       hand-written evaluation, a network file or the built-in network, and writes the quiet
//       positions it met with their scores and the games' results (TrainingData.h).
//   chuhe-nnue check FILE...
//       reads data files whole and prints what they hold; exit 1 on a damaged record.
//   chuhe-nnue compare FILE NETWORK
//       how far the network's scores lie from the data's search scores (mean absolute error).

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "HashTable.h"
#include "Network.h"
#include "Position.h"
#include "Rc4.h"
#include "Search.h"
#include "TrainingData.h"

namespace {

using namespace chuhe;

struct GenerateOptions {
    int games = 100;
    std::int64_t nodes = 5000;
    std::uint64_t seed = 1;
    int randomPlies = 6;
    bool classical = false;
    std::string network;  // a network file to search with instead of the built-in one
    std::string out;
};

constexpr int kMaxPlies = 400;
constexpr int kAdjudicateScore = 1500;
constexpr int kAdjudicatePlies = 6;
constexpr int kKeepScore = 3000;

// Result of a game for Red: 0 lost, 1 drawn, 2 won; -1 while it goes on.
int verdictAfterMove(Position& position) {
    const int mover = position.sideToMove() ^ 1;
    const int moverWins = mover == kRed ? 2 : 0;
    if (position.hasNoLegalMove()) return moverWins;
    switch (position.repetitionVerdict(3)) {
        case kRepDraw:
            return 1;
        case kRepSideToMoveOffends:
            return moverWins;
        case kRepOpponentOffends:
            return 2 - moverWins;
        default:
            break;
    }
    if (position.isMaterialDraw() || position.nonCaptureCount() >= Position::kNonCaptureLimit) return 1;
    return -1;
}

bool playRandomMove(Position& position, std::mt19937_64& random) {
    Move moves[kMaxMoves];
    const int count = position.generateLegalMoves(moves);
    if (count == 0) return false;
    return position.makeMove(moves[std::uniform_int_distribution<int>(0, count - 1)(random)]);
}

std::unique_ptr<Network> readNetwork(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::string error;
    auto network =
        Network::fromBytes({reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()}, error);
    if (network == nullptr) std::fprintf(stderr, "chuhe-nnue: %s: %s\n", path.c_str(), error.c_str());
    return network;
}

struct Pending {
    training::Sample sample;
    int side;
};

int generate(const GenerateOptions& options) {
    std::ofstream out(options.out, std::ios::binary | std::ios::trunc);
    if (!out) {
        std::fprintf(stderr, "chuhe-nnue: cannot write %s\n", options.out.c_str());
        return 2;
    }
    initialise();
    HashTable table;
    table.allocate(std::size_t{1} << 22);
    Rc4 rc4;
    Search search;
    SearchLimits limits;
    limits.batch = true;
    limits.useHash = limits.pruning = limits.knowledge = true;
    limits.goMode = GoMode::kNodes;
    limits.nodeLimit = options.nodes;
    SearchContext context;
    context.table = &table;
    context.random = &rc4;
    std::unique_ptr<Network> loaded;
    if (!options.network.empty()) {
        loaded = readNetwork(options.network);
        if (loaded == nullptr) return 2;
    }
    context.network = options.classical ? nullptr : loaded != nullptr ? loaded.get() : embeddedNetwork();
    std::mt19937_64 random(options.seed);
    std::int64_t written = 0;
    int results[3] = {};
    for (int game = 0; game < options.games; ++game) {
        Position position;
        position.setFen(kStartFen);
        table.clear();
        const int randomPlies = options.randomPlies + static_cast<int>(random() % 3);
        bool over = false;
        for (int ply = 0; ply < randomPlies && !over; ++ply)
            over = !playRandomMove(position, random) || verdictAfterMove(position) >= 0;
        if (over) {
            --game;
            continue;
        }
        position.setIrreversiblePoint();
        std::vector<Pending> pending;
        int redResult = 1;
        int lopsided = 0;
        for (int ply = 0; ply < kMaxPlies; ++ply) {
            const SearchResult result = search.run(position, limits, context, SearchLimits::kMaxDepth);
            if (result.move == kNoMove) break;
            const int redScore = position.sideToMove() == kRed ? result.score : -result.score;
            const bool quiet = !position.inCheck() && position.pieceAt(moveTo(result.move)) == kEmpty;
            if (quiet && result.score > -kKeepScore && result.score < kKeepScore)
                pending.push_back({training::sampleOf(position, result.score, 1), position.sideToMove()});
            lopsided = redScore >= kAdjudicateScore    ? std::max(lopsided, 0) + 1
                       : redScore <= -kAdjudicateScore ? std::min(lopsided, 0) - 1
                                                       : 0;
            if (lopsided >= kAdjudicatePlies || redScore > Search::kWin) {
                redResult = 2;
                break;
            }
            if (lopsided <= -kAdjudicatePlies || redScore < -Search::kWin) {
                redResult = 0;
                break;
            }
            if (!position.makeMove(result.move)) break;
            if (const int verdict = verdictAfterMove(position); verdict >= 0) {
                redResult = verdict;
                break;
            }
        }
        ++results[redResult];
        for (Pending& entry : pending) {
            entry.sample.result = entry.side == kRed ? redResult : 2 - redResult;
            const auto record = training::encode(entry.sample);
            out.write(reinterpret_cast<const char*>(record.data()),
                      static_cast<std::streamsize>(record.size()));
            ++written;
        }
    }
    out.flush();
    std::printf("games %d positions %lld red wins %d draws %d black wins %d\n", options.games,
                static_cast<long long>(written), results[2], results[1], results[0]);
    return out ? 0 : 2;
}

template <typename Visit>
bool readRecords(const std::string& path, Visit visit) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "chuhe-nnue: cannot read %s\n", path.c_str());
        return false;
    }
    std::array<std::uint8_t, training::kRecordBytes> record;
    std::int64_t index = 0;
    while (in.read(reinterpret_cast<char*>(record.data()), record.size())) {
        std::string error;
        const std::optional<training::Sample> sample = training::decode(record, error);
        if (!sample) {
            std::fprintf(stderr, "chuhe-nnue: %s: record %lld: %s\n", path.c_str(),
                         static_cast<long long>(index), error.c_str());
            return false;
        }
        visit(*sample);
        ++index;
    }
    if (in.gcount() != 0) {
        std::fprintf(stderr, "chuhe-nnue: %s: ends inside a record\n", path.c_str());
        return false;
    }
    return true;
}

int check(const std::vector<std::string>& paths) {
    std::int64_t count = 0;
    std::int64_t results[3] = {};
    double scoreSum = 0;
    for (const std::string& path : paths) {
        const bool whole = readRecords(path, [&](const training::Sample& sample) {
            ++count;
            ++results[sample.result];
            scoreSum += std::abs(sample.score);
        });
        if (!whole) return 1;
    }
    std::printf("positions %lld won %lld drawn %lld lost %lld mean |score| %.1f\n",
                static_cast<long long>(count), static_cast<long long>(results[2]),
                static_cast<long long>(results[1]), static_cast<long long>(results[0]),
                count > 0 ? scoreSum / static_cast<double>(count) : 0.0);
    return 0;
}

int compare(const std::string& dataPath, const std::string& networkPath) {
    const auto network = readNetwork(networkPath);
    if (network == nullptr) return 2;
    initialise();
    std::int64_t count = 0;
    double errorSum = 0;
    Network::Accumulator accumulator;
    const bool whole = readRecords(dataPath, [&](const training::Sample& sample) {
        Position position;
        if (!training::toPosition(sample, position)) return;
        network->refresh(position, accumulator);
        errorSum += std::abs(network->evaluate(accumulator, position.sideToMove()) - sample.score);
        ++count;
    });
    std::printf("positions %lld mean |network - search| %.1f cp\n", static_cast<long long>(count),
                count > 0 ? errorSum / static_cast<double>(count) : 0.0);
    return whole ? 0 : 1;
}

int usage() {
    std::fprintf(stderr,
                 "usage: chuhe-nnue generate --games N --nodes N --seed S --out FILE [--random-plies N] "
                 "[--classical | --network FILE]\n"
                 "       chuhe-nnue check FILE...\n"
                 "       chuhe-nnue compare FILE NETWORK\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string_view verb = argv[1];
    std::vector<std::string> rest(argv + 2, argv + argc);
    if (verb == "check" && !rest.empty()) return check(rest);
    if (verb == "compare" && rest.size() == 2) return compare(rest[0], rest[1]);
    if (verb != "generate") return usage();
    GenerateOptions options;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const std::string& flag = rest[i];
        const bool hasValue = i + 1 < rest.size();
        if (flag == "--classical") {
            options.classical = true;
        } else if (flag == "--games" && hasValue) {
            options.games = std::atoi(rest[++i].c_str());
        } else if (flag == "--nodes" && hasValue) {
            options.nodes = std::atoll(rest[++i].c_str());
        } else if (flag == "--seed" && hasValue) {
            options.seed = std::strtoull(rest[++i].c_str(), nullptr, 10);
        } else if (flag == "--random-plies" && hasValue) {
            options.randomPlies = std::atoi(rest[++i].c_str());
        } else if (flag == "--network" && hasValue) {
            options.network = rest[++i];
        } else if (flag == "--out" && hasValue) {
            options.out = rest[++i];
        } else {
            return usage();
        }
    }
    if (options.out.empty() || options.games <= 0 || options.nodes <= 0) return usage();
    return generate(options);
}

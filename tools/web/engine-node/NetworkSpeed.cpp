// Nodes per second of the engine with its built-in network in this build, the network's
// portable loop against the kernels the build carries (in the page's build, WebAssembly SIMD),
// side by side in one run: each round searches every position with both, in turn, the order
// swapped each round so that a machine growing busier or quieter favours neither.
//   node network-speed.js [depth] [rounds]      (defaults 11 and 9)
// A measurement, not a test: it prints figures and checks only that both searched the same trees.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "HashTable.h"
#include "Network.h"
#include "Position.h"
#include "Rc4.h"
#include "Search.h"

namespace {

using namespace chuhe;

// The opening, a middle game and the console bench's three end games.
constexpr const char* kPositions[] = {
    "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w",
    "r1bakab1r/9/1cn4c1/p1p1p1p1p/9/2P6/P3P1P1P/1C2C1N2/9/RNBAKAB1R b",
    "3akab2/9/4b4/p3p1p1p/2p6/6P2/P1P1P3P/2N1B4/4A4/2BAK4 w",
    "4k4/4a4/4ba3/9/2b6/9/6r2/4B4/3RA4/3AK4 w",
    "2bak4/4a4/4b4/9/2p1c4/9/3R5/4B4/4A4/3AK1B2 w",
};

struct Run {
    std::int64_t nodes = 0;
    double seconds = 0;
    double nodesPerSecond() const { return static_cast<double>(nodes) / seconds; }
};

Run searchAll(bool portable, int depth, HashTable& table) {
    Network::forcePortableKernels(portable);
    Rc4 random;
    SearchLimits limits;
    limits.batch = limits.useHash = limits.pruning = limits.knowledge = true;
    limits.goMode = GoMode::kDepth;
    SearchContext context;
    context.table = &table;
    context.random = &random;
    context.network = embeddedNetwork();
    Run run;
    for (const char* fen : kPositions) {
        table.clear();  // every search from an empty table, so both count the same nodes
        Position position;
        position.setFen(fen);
        Search search;
        const auto start = std::chrono::steady_clock::now();
        run.nodes += search.run(position, limits, context, depth).nodes;
        run.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    const int depth = argc > 1 ? std::atoi(argv[1]) : 11;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 9;
    initialise();
    if (embeddedNetwork() == nullptr) {
        std::fprintf(stderr, "network-speed: this build carries no network\n");
        return 1;
    }
    Network::forcePortableKernels(false);
    const char* fast = Network::kernelName();
    HashTable table;
    table.allocate(std::size_t{16} << 20);
    std::printf("depth %d, %zu positions, %d rounds: portable against %s\n", depth, std::size(kPositions),
                rounds, fast);
    // Once with each first, uncounted: the engine compiles the module's hot code by tiers as it
    // runs, and the first searches would pay for it.
    searchAll(false, depth, table);
    searchAll(true, depth, table);
    std::vector<double> ratios;
    for (int round = 0; round < rounds; ++round) {
        Run runs[2];  // [0] the build's kernels, [1] the portable loop
        for (const int which : round % 2 ? std::vector{1, 0} : std::vector{0, 1})
            runs[which] = searchAll(which == 1, depth, table);
        if (runs[0].nodes != runs[1].nodes) {
            std::fprintf(stderr, "network-speed: %s searched %lld nodes, portable %lld\n", fast,
                         static_cast<long long>(runs[0].nodes), static_cast<long long>(runs[1].nodes));
            return 1;
        }
        ratios.push_back(runs[0].nodesPerSecond() / runs[1].nodesPerSecond());
        std::printf("round %d: %lld nodes; portable %.0f nodes/s, %s %.0f nodes/s, ratio %.3f\n", round + 1,
                    static_cast<long long>(runs[0].nodes), runs[1].nodesPerSecond(), fast,
                    runs[0].nodesPerSecond(), ratios.back());
    }
    std::sort(ratios.begin(), ratios.end());
    std::printf("median ratio %s / portable: %.3f (from %.3f to %.3f)\n", fast, ratios[ratios.size() / 2],
                ratios.front(), ratios.back());
    return 0;
}

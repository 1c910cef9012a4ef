// chuhe-tuner: fits the material and placement values of the evaluation to game results.
//
//   chuhe-tuner <games.txt> [epochs [held-out games.txt]]
//
// Each input line is Red's score (1, 0.5 or 0) and the game as a position command, as
// tools/tuner/selfplay.py writes them. Every quiet position of a game (not in check, the move
// played from it takes nothing) becomes a sample. A piece's value on a point is one weight per
// kind, rank seen from its owner and file folded onto the left half (the tables stay mirror
// symmetric); everything else the evaluation adds stays fixed. The weights are fitted so that
// 1 / (1 + 10^(-K * score / 400)) predicts the results (K fitted first), with a pull towards
// today's values, and written out as placement tables (material taken off) to paste into
// Evaluate.cpp.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "Evaluate.h"
#include "GameReader.h"
#include "Position.h"

namespace {

using chuhe::Evaluator;
using chuhe::GameReader;
using Sample = GameReader::Sample;

constexpr int kWeights = GameReader::kWeights;

double predict(const Sample& sample, const std::vector<double>& weights) {
    double score = sample.fixed;
    for (const auto& [index, sign] : sample.features)
        score += sign * weights[index];
    return score;
}

double sigmoid(double score, double k) {
    return 1.0 / (1.0 + std::pow(10.0, -k * score / 400.0));
}

double meanError(const std::vector<Sample>& samples, const std::vector<double>& weights, double k) {
    double sum = 0;
    for (const Sample& s : samples) {
        const double e = s.result - sigmoid(predict(s, weights), k);
        sum += e * e;
    }
    return sum / static_cast<double>(samples.size());
}

double fitScale(const std::vector<Sample>& samples, const std::vector<double>& weights) {
    double best = 1.0;
    double bestError = meanError(samples, weights, best);
    for (int step = 2; step <= 60; ++step) {
        const double k = 0.05 * step;
        const double error = meanError(samples, weights, k);
        if (error < bestError) {
            bestError = error;
            best = k;
        }
    }
    return best;
}

// Full-batch gradient descent with Adam; `pull` holds each weight near its start.
void fit(const std::vector<Sample>& samples, std::vector<double>& weights, double k, int epochs) {
    const std::vector<double> start = weights;
    std::vector<double> m(kWeights, 0), v(kWeights, 0), gradient(kWeights);
    std::vector<int> seen(kWeights, 0);
    for (const Sample& s : samples)
        for (const auto& feature : s.features)
            ++seen[feature.first];
    const char* pullText = std::getenv("TUNER_PULL");
    const double pull = pullText != nullptr ? std::atof(pullText) : 1e-7;
    const double rate = 1.0;
    const double scale = std::log(10.0) * k / 400.0;
    for (int epoch = 1; epoch <= epochs; ++epoch) {
        std::fill(gradient.begin(), gradient.end(), 0.0);
        for (const Sample& s : samples) {
            const double p = sigmoid(predict(s, weights), k);
            const double g = -2.0 * (s.result - p) * p * (1 - p) * scale;
            for (const auto& [index, sign] : s.features)
                gradient[index] += g * sign;
        }
        for (int i = 0; i < kWeights; ++i) {
            if (seen[i] < 100) continue;  // too rare a point to say anything about it
            const double g =
                gradient[i] / static_cast<double>(samples.size()) + 2 * pull * (weights[i] - start[i]);
            m[i] = 0.9 * m[i] + 0.1 * g;
            v[i] = 0.999 * v[i] + 0.001 * g * g;
            const double mh = m[i] / (1 - std::pow(0.9, epoch));
            const double vh = v[i] / (1 - std::pow(0.999, epoch));
            weights[i] -= rate * mh / (std::sqrt(vh) + 1e-12);
        }
        if (epoch % 50 == 0)
            std::fprintf(stderr, "epoch %d error %.6f\n", epoch, meanError(samples, weights, k));
    }
}

void printTables(const std::vector<double>& weights) {
    static const char* names[8] = {"",        "Rook",    "Horse",  "Elephant",
                                   "Advisor", "General", "Cannon", "Soldier"};
    for (int kind = chuhe::kRook; kind <= chuhe::kSoldier; ++kind) {
        std::printf("constexpr Placement k%sPlacement = {\n", names[kind]);
        for (int line = 0; line < 10; ++line) {
            const int row = 9 - line;  // own rank, the far rank first
            std::printf("    {");
            for (int column = 0; column < 9; ++column) {
                const int square = chuhe::squareAt(column, row);
                const int piece = chuhe::pieceCode(chuhe::kRed, kind);
                const int fitted =
                    static_cast<int>(std::lround(weights[GameReader::weightIndex(piece, square)])) -
                    Evaluator::materialValue(piece, square);
                std::printf("%d%s", fitted, column < 8 ? ", " : "");
            }
            std::printf("},\n");
        }
        std::printf("};\n\n");
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: chuhe-tuner <games.txt> [epochs [held-out games.txt]]\n");
        return 2;
    }
    chuhe::initialise();
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "chuhe-tuner: cannot read %s\n", argv[1]);
        return 1;
    }
    const int epochs = argc >= 3 ? std::max(1, std::atoi(argv[2])) : 400;
    GameReader reader;
    std::vector<Sample> samples;
    std::string line;
    while (std::getline(in, line))
        reader.readLine(line, samples);
    if (samples.empty()) {
        std::fprintf(stderr, "chuhe-tuner: no positions in %s\n", argv[1]);
        return 1;
    }
    std::vector<double> weights(kWeights, 0);
    for (int kind = chuhe::kRook; kind <= chuhe::kSoldier; ++kind)
        for (int row = 0; row < 10; ++row)
            for (int column = 0; column < GameReader::kFolded; ++column) {
                const int square = chuhe::squareAt(column, row);
                const int piece = chuhe::pieceCode(chuhe::kRed, kind);
                weights[GameReader::weightIndex(piece, square)] = Evaluator::baseValue(piece, square);
            }
    const double k = fitScale(samples, weights);
    std::fprintf(stderr, "%zu positions, K %.2f, error %.6f\n", samples.size(), k,
                 meanError(samples, weights, k));
    // Games left out of the fit tell whether it learned the game or only its own positions.
    std::vector<Sample> heldOut;
    if (argc == 4) {
        std::ifstream other(argv[3]);
        while (std::getline(other, line))
            reader.readLine(line, heldOut);
    }
    if (!heldOut.empty()) std::fprintf(stderr, "held out: error %.6f\n", meanError(heldOut, weights, k));
    fit(samples, weights, k, epochs);
    if (!heldOut.empty())
        std::fprintf(stderr, "held out: error %.6f after\n", meanError(heldOut, weights, k));
    printTables(weights);
    return 0;
}

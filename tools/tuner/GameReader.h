#pragma once

// Reads the game lines of tools/tuner/selfplay.py (Red's score, then "startpos moves ...") into
// the tuner's samples: each quiet position of a game with the features the tuner fits.

#include <string_view>
#include <utility>
#include <vector>

#include "Evaluate.h"
#include "Position.h"

namespace chuhe {

class GameReader {
  public:
    // One weight per piece kind, rank seen from the owner and file folded onto one wing.
    static constexpr int kFolded = 5;
    static constexpr int kWeights = 8 * 10 * kFolded;

    struct Sample {
        std::vector<std::pair<int, int>> features;  // weight index, +1 for Red or -1 for Black
        double fixed = 0;                           // the rest of the evaluation, Red's view
        double result = 0;                          // Red's score: 0, 0.5 or 1
    };

    GameReader();

    static int weightIndex(int piece, int square);

    // Appends the quiet positions (not in check, the move played from them takes nothing, after
    // the first eight plies) of the game on `line`; a line that is no game adds nothing, and a
    // game stops at its first move that is not legal. Returns the number of samples added.
    int readLine(std::string_view line, std::vector<Sample>& out);

  private:
    void addSample(const Position& position, double result, std::vector<Sample>& out);

    Evaluator evaluator_;
    Position position_;
};

}  // namespace chuhe

#pragma once

// One command line as the parser reads it. Texts are views into the parser's own copy of the
// line and stay valid until the parser reads the next one.

#include <string_view>

#include "Position.h"

namespace chuhe::ucci {

enum class CommandKind {
    kUnrecognised,
    kIsReady,
    kSetOption,
    kPosition,
    kBanMoves,
    kGo,
    kStop,
    kProbe,
    kQuit
};

enum class OptionKind {
    kUnrecognised,
    kBatch,
    kDebug,
    kPonder,
    kUseHash,
    kUseBook,
    kUseEgtb,
    kBookFiles,
    kEgtbPaths,
    kHashSize,
    kThreads,
    kPromotion,
    kIdle,
    kPruning,
    kKnowledge,
    kRandomness,
    kStyle,
    kNewGame,
    kEvalFile,
    kEvaluation,
};

// Grades of the idle, pruning, knowledge, randomness and style options.
enum Grade {
    kGradeNone = 0,
    kGradeTiny = 1,
    kGradeSmall = 2,
    kGradeMedium = 3,
    kGradeLarge = 4,
    kGradeHuge = 5
};

enum class GoKind { kDepth, kNodes, kTimeMovesToGo, kTimeIncrement };

struct ParsedCommand {
    static constexpr int kMaxMoves = 1024;

    CommandKind kind = CommandKind::kUnrecognised;

    // setoption
    OptionKind option = OptionKind::kUnrecognised;
    bool flag = false;
    int number = 0;  // hashsize, threads; for go the depth, node count or milliseconds
    int grade = kGradeNone;
    std::string_view text;  // bookfiles, egtbpaths, evalfile

    // position, probe ("startpos" is given as the start position's FEN); banmoves uses the moves
    std::string_view fen;
    int moveCount = 0;
    Move moves[kMaxMoves] = {};  // kNoMove where a text names no two board points

    // go
    GoKind goKind = GoKind::kDepth;
    bool ponder = false;
    bool draw = false;
    int movesToGo = 1;
    int increment = 0;
};

}  // namespace chuhe::ucci

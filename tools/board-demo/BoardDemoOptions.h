#pragma once

#include <optional>
#include <string>
#include <vector>

// The board demo's own options; everything else goes to the SDL host.
struct BoardDemoOptions {
    int red = 0;    // 0 human, 1..5 computer level
    int black = 2;  // 0 human, 1..5 computer level
    int timeOption = 2;
    std::string fen;
    std::vector<std::string> hostArgs;
    std::vector<std::string> errors;

    static constexpr const char* USAGE =
        "[--level N] [--play-black] [--red N] [--black N] [--time 0-3] [--fen PLACEMENT]";
    static BoardDemoOptions Parse(int argc, char** argv);
};

// chuhe: the Chuhe UCCI console engine (see docs/engine.md). Standard UCCI on standard input and
// output, plus perft, d, status and bench. Arguments: --book <file>.

#include "UcciConsole.h"

int main(int argc, char** argv) {
    // Static: the engine state holds two positions with their histories and the parser's copies.
    static chuhe::ucci::UcciConsole console;
    return console.run(argc, argv);
}

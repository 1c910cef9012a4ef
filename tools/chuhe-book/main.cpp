// chuhe-book <text list> <book file>: builds a Chuhe opening book (see docs/book-format.md).
// Lines that cannot be read are reported with their number and left out; any such line makes
// the exit status 1, though the book is still written from the good ones.

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "BookBuilder.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: chuhe-book <text list> <book file>\n");
        return 2;
    }
    std::ifstream input(argv[1]);
    if (!input) {
        std::fprintf(stderr, "chuhe-book: cannot read %s\n", argv[1]);
        return 2;
    }
    auto builder = std::make_unique<chuhe::BookBuilder>();
    std::string line;
    int number = 0;
    int bad = 0;
    while (std::getline(input, line)) {
        ++number;
        const std::string problem = builder->addLine(line);
        if (problem.empty()) continue;
        std::fprintf(stderr, "%s:%d: %s\n", argv[1], number, problem.c_str());
        ++bad;
    }
    const auto records = builder->records();
    if (!chuhe::Book::write(argv[2], records)) {
        std::fprintf(stderr, "chuhe-book: cannot write %s\n", argv[2]);
        return 2;
    }
    std::printf("%zu positions, %zu moves written to %s\n", builder->positionCount(), records.size(),
                argv[2]);
    return bad == 0 ? 0 : 1;
}

// chuhe-book <text list> <book file>: builds a Chuhe opening book (see docs/book-format.md).
// Lines that cannot be read are reported with their number; any such line means no book is
// written (exit status 1), so a half-built book never replaces a good one.

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "BookBuilder.h"

namespace {

const char* plural(std::size_t count, const char* one, const char* many) {
    return count == 1 ? one : many;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::printf("usage: chuhe-book <text list> <book file>\n");
        return 0;
    }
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
    if (bad > 0) {
        std::fprintf(stderr, "chuhe-book: %d bad %s, %s not written\n", bad, plural(bad, "line", "lines"),
                     argv[2]);
        return 1;
    }
    const auto records = builder->records();
    if (!chuhe::Book::write(argv[2], records)) {
        std::fprintf(stderr, "chuhe-book: cannot write %s\n", argv[2]);
        return 2;
    }
    const std::size_t positions = builder->positionCount();
    std::printf("%zu %s, %zu %s written to %s\n", positions, plural(positions, "position", "positions"),
                records.size(), plural(records.size(), "move", "moves"), argv[2]);
    return 0;
}

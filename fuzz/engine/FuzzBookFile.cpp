// Random bytes as a book file: lookups of a few positions must never read out of bounds or
// offer a move that is not legal.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "Book.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = "/tmp/chuhe-fuzz-book-" + std::to_string(::getpid()) + ".bk";
    static const auto positions = [] {
        auto list = std::make_unique<chuhe::Position[]>(2);
        list[0].setFen(chuhe::kStartFen);
        list[1].setFen("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR b");
        return list;
    }();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    for (int i = 0; i < 2; ++i)
        for (const chuhe::BookMove& move : chuhe::Book::lookup(path, positions[i]))
            if (!positions[i].isLegal(move.move) || move.weight <= 0) std::abort();
    return 0;
}

#include "Book.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "EngineStdin.h"

namespace chuhe {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

void putLittle(std::uint8_t* out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint64_t getLittle(const std::uint8_t* in, int bytes) {
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= static_cast<std::uint64_t>(in[i]) << (8 * i);
    return value;
}

bool readRecord(std::FILE* file, std::uint64_t index, BookRecord& record) {
    const long offset = static_cast<long>(Book::kHeaderBytes + index * Book::kRecordBytes);
    std::uint8_t bytes[Book::kRecordBytes];
    if (std::fseek(file, offset, SEEK_SET) != 0) return false;
    if (std::fread(bytes, 1, sizeof bytes, file) != sizeof bytes) return false;
    record.key = getLittle(bytes, 8);
    record.move = static_cast<Move>(getLittle(bytes + 8, 2));
    record.weight = static_cast<std::uint16_t>(getLittle(bytes + 10, 2));
    return true;
}

// The number of records, or 0 for a file that is not a book.
std::uint64_t readHeader(std::FILE* file) {
    std::uint8_t header[Book::kHeaderBytes];
    if (std::fread(header, 1, sizeof header, file) != sizeof header) return 0;
    if (!std::equal(std::begin(Book::kMagic), std::end(Book::kMagic), header)) return 0;
    const std::uint64_t count = getLittle(header + 8, 8);
    if (std::fseek(file, 0, SEEK_END) != 0) return 0;
    const long size = std::ftell(file);
    if (size < 0) return 0;
    const std::uint64_t stored = (static_cast<std::uint64_t>(size) - Book::kHeaderBytes) / Book::kRecordBytes;
    return std::min(count, stored);
}

// Moves are stored as board points (column + 9 * row), source in the low byte.
std::uint16_t storedMove(Move move) {
    const int from = moveFrom(move);
    const int to = moveTo(move);
    return static_cast<std::uint16_t>((squareColumn(from) + 9 * squareRow(from)) |
                                      ((squareColumn(to) + 9 * squareRow(to)) << 8));
}

Move moveFromStored(std::uint16_t stored) {
    const int from = stored & 255;
    const int to = stored >> 8;
    if (from >= 90 || to >= 90) return kNoMove;
    return moveOf(squareAt(from % 9, from / 9), squareAt(to % 9, to / 9));
}

void collect(std::FILE* file, std::uint64_t count, std::uint64_t key, bool mirror, const Position& position,
             std::vector<BookMove>& out) {
    // First record with a key not below `key`.
    std::uint64_t low = 0;
    std::uint64_t high = count;
    BookRecord record{};
    while (low < high) {
        const std::uint64_t middle = low + (high - low) / 2;
        if (!readRecord(file, middle, record)) return;
        if (record.key < key)
            low = middle + 1;
        else
            high = middle;
    }
    for (std::uint64_t i = low; i < count && out.size() < Book::kMaxMovesPerPosition; ++i) {
        if (!readRecord(file, i, record) || record.key != key) return;
        Move move = moveFromStored(record.move);
        if (mirror) move = Book::mirrorMove(move);
        if (record.weight == 0 || move == kNoMove || !position.isLegal(move)) continue;
        out.push_back({move, record.weight});
    }
}

}  // namespace

std::uint64_t Book::keyOf(const Position& position) {
    std::uint64_t hash = 0xCBF29CE484222325ull;
    for (const char c : position.fen()) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001B3ull;
    }
    return hash;
}

Move Book::mirrorMove(Move move) {
    if (move == kNoMove) return kNoMove;
    const int from = moveFrom(move);
    const int to = moveTo(move);
    return moveOf(squareAt(8 - squareColumn(from), squareRow(from)),
                  squareAt(8 - squareColumn(to), squareRow(to)));
}

Position Book::mirrored(const Position& position) {
    std::string fen;
    const std::string original = position.fen();
    const std::size_t blank = original.find(' ');
    std::size_t start = 0;
    while (start <= blank) {
        std::size_t end = original.find_first_of("/ ", start);
        std::string rank = original.substr(start, end - start);
        std::reverse(rank.begin(), rank.end());
        fen += rank;
        fen += original[end];
        start = end + 1;
    }
    fen += original.substr(blank + 1);
    Position result;
    result.setFen(fen);
    return result;
}

std::vector<BookMove> Book::lookup(const std::string& path, const Position& position) {
    std::vector<BookMove> moves;
    if (path.empty()) return moves;
    const File file(openRegularFile(path));
    if (!file) return moves;
    const std::uint64_t count = readHeader(file.get());
    if (count == 0) return moves;
    collect(file.get(), count, keyOf(position), false, position, moves);
    if (moves.empty()) collect(file.get(), count, keyOf(mirrored(position)), true, position, moves);
    return moves;
}

bool Book::write(const std::string& path, std::vector<BookRecord> records) {
    std::sort(records.begin(), records.end(), [](const BookRecord& a, const BookRecord& b) {
        return a.key != b.key ? a.key < b.key : a.move < b.move;
    });
    const File file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    std::uint8_t header[kHeaderBytes];
    std::copy(std::begin(kMagic), std::end(kMagic), header);
    putLittle(header + 8, records.size(), 8);
    bool ok = std::fwrite(header, 1, sizeof header, file.get()) == sizeof header;
    for (const BookRecord& record : records) {
        std::uint8_t bytes[kRecordBytes];
        putLittle(bytes, record.key, 8);
        putLittle(bytes + 8, storedMove(record.move), 2);
        putLittle(bytes + 10, record.weight, 2);
        ok = ok && std::fwrite(bytes, 1, sizeof bytes, file.get()) == sizeof bytes;
    }
    return ok && std::fflush(file.get()) == 0;
}

}  // namespace chuhe

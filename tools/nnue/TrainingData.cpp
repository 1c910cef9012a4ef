#include "TrainingData.h"

#include <algorithm>

namespace chuhe::training {

namespace {

int packedPiece(int code) {
    return 7 * pieceSide(code) + pieceKind(code) - 1;
}

int packedSquare(int square) {
    return squareRow(square) * 9 + squareColumn(square);
}

char fenLetter(int code) {
    constexpr const char* kLetters = "rnbakcp";
    const char letter = kLetters[pieceKind(code) - 1];
    return pieceSide(code) == kRed ? static_cast<char>(letter - 'a' + 'A') : letter;
}

}  // namespace

Sample sampleOf(const Position& position, int score, int result) {
    Sample sample;
    sample.sideToMove = position.sideToMove();
    sample.score = std::clamp(score, -32000, 32000);
    sample.result = result;
    for (int side = kRed; side <= kBlack; ++side) {
        const std::uint8_t* list = position.pieceList(side);
        for (int i = 0; i < position.pieceListSize(side); ++i)
            sample.pieces.push_back({position.pieceAt(list[i]), list[i]});
    }
    return sample;
}

std::array<std::uint8_t, kRecordBytes> encode(const Sample& sample) {
    std::array<std::uint8_t, kRecordBytes> record{};
    std::fill(record.begin() + 8, record.end(), kUnused);
    record[0] = static_cast<std::uint8_t>(sample.sideToMove);
    const std::size_t count = std::min<std::size_t>(sample.pieces.size(), kMaxPieces);
    record[1] = static_cast<std::uint8_t>(count);
    const auto score = static_cast<std::uint16_t>(static_cast<std::int16_t>(sample.score));
    record[2] = static_cast<std::uint8_t>(score & 0xff);
    record[3] = static_cast<std::uint8_t>(score >> 8);
    record[4] = static_cast<std::uint8_t>(sample.result);
    for (std::size_t i = 0; i < count; ++i) {
        record[8 + 2 * i] = static_cast<std::uint8_t>(packedPiece(sample.pieces[i].code));
        record[9 + 2 * i] = static_cast<std::uint8_t>(packedSquare(sample.pieces[i].square));
    }
    return record;
}

std::optional<Sample> decode(std::span<const std::uint8_t, kRecordBytes> record, std::string& error) {
    Sample sample;
    if (record[0] > 1) {
        error = "side to move is not 0 or 1";
        return std::nullopt;
    }
    sample.sideToMove = record[0];
    const int count = record[1];
    if (count < 1 || count > kMaxPieces) {
        error = "piece count out of range";
        return std::nullopt;
    }
    sample.score = static_cast<std::int16_t>(static_cast<std::uint16_t>(record[2] | (record[3] << 8)));
    if (record[4] > 2) {
        error = "result is not 0, 1 or 2";
        return std::nullopt;
    }
    sample.result = record[4];
    if (record[5] != 0 || record[6] != 0 || record[7] != 0) {
        error = "reserved bytes are not zero";
        return std::nullopt;
    }
    bool occupied[90] = {};
    for (int i = 0; i < kMaxPieces; ++i) {
        const int piece = record[8 + 2 * i];
        const int point = record[9 + 2 * i];
        if (i >= count) {
            if (piece != kUnused || point != kUnused) {
                error = "a pair beyond the piece count is not (255, 255)";
                return std::nullopt;
            }
            continue;
        }
        if (piece > 13 || point > 89) {
            error = "a piece or point out of range";
            return std::nullopt;
        }
        if (occupied[point]) {
            error = "two pieces on one point";
            return std::nullopt;
        }
        occupied[point] = true;
        sample.pieces.push_back({pieceCode(piece / 7, piece % 7 + 1), squareAt(point % 9, point / 9)});
    }
    return sample;
}

bool toPosition(const Sample& sample, Position& position) {
    char board[10][9] = {};
    for (const Sample::Piece& piece : sample.pieces) {
        if (!isOnBoard(piece.square) || !isPiece(piece.code)) return false;
        char& at = board[squareRow(piece.square)][squareColumn(piece.square)];
        if (at != 0) return false;
        at = fenLetter(piece.code);
    }
    std::string fen;
    for (int row = 9; row >= 0; --row) {
        int empty = 0;
        for (int column = 0; column < 9; ++column) {
            if (board[row][column] == 0) {
                ++empty;
                continue;
            }
            if (empty > 0) fen += static_cast<char>('0' + empty);
            empty = 0;
            fen += board[row][column];
        }
        if (empty > 0) fen += static_cast<char>('0' + empty);
        if (row > 0) fen += '/';
    }
    fen += sample.sideToMove == kRed ? " w" : " b";
    if (!position.setFen(fen)) return false;
    return position.generalSquare(kRed) != 0 && position.generalSquare(kBlack) != 0;
}

}  // namespace chuhe::training

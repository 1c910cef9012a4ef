#include "GameReader.h"

#include <algorithm>
#include <string>

namespace chuhe {

namespace {

int ownRow(int side, int square) {
    return side == kRed ? squareRow(square) : 9 - squareRow(square);
}

// The next word of `text` from `at` (separated by spaces), empty at the end.
std::string_view nextWord(std::string_view text, std::size_t& at) {
    while (at < text.size() && text[at] == ' ')
        ++at;
    const std::size_t start = at;
    while (at < text.size() && text[at] != ' ')
        ++at;
    return text.substr(start, at - start);
}

// Only the three scores a game can end with.
bool readResult(std::string_view word, double& result) {
    if (word == "1" || word == "1.0")
        result = 1.0;
    else if (word == "0.5")
        result = 0.5;
    else if (word == "0" || word == "0.0")
        result = 0.0;
    else
        return false;
    return true;
}

}  // namespace

GameReader::GameReader() {
    initialise();
    evaluator_.setKnowledge(true);
}

int GameReader::weightIndex(int piece, int square) {
    const int column = squareColumn(square);
    return (pieceKind(piece) * 10 + ownRow(pieceSide(piece), square)) * kFolded +
           std::min(column, 8 - column);
}

void GameReader::addSample(const Position& position, double result, std::vector<Sample>& out) {
    evaluator_.prepare(position);
    Sample sample;
    sample.result = result;
    double base = 0;
    for (int side : {kRed, kBlack}) {
        const std::uint8_t* list = position.pieceList(side);
        const int sign = side == kRed ? 1 : -1;
        for (int i = 0; i < position.pieceListSize(side); ++i) {
            const int piece = position.pieceAt(list[i]);
            sample.features.emplace_back(weightIndex(piece, list[i]), sign);
            base += sign * Evaluator::baseValue(piece, list[i]);
        }
    }
    const int toMove = position.sideToMove() == kRed ? 1 : -1;
    sample.fixed = toMove * evaluator_.evaluate(position) - base;
    out.push_back(std::move(sample));
}

int GameReader::readLine(std::string_view line, std::vector<Sample>& out) {
    std::size_t at = 0;
    double result = 0;
    if (!readResult(nextWord(line, at), result) || nextWord(line, at) != "startpos" ||
        nextWord(line, at) != "moves")
        return 0;
    position_.setFen(kStartFen);
    int added = 0;
    for (int ply = 0;; ++ply) {
        const std::string_view word = nextWord(line, at);
        if (word.empty()) break;
        const Move move = decodeMove(word);
        if (!position_.isLegal(move)) break;
        if (ply >= 8 && !position_.inCheck() && position_.pieceAt(moveTo(move)) == kEmpty) {
            addSample(position_, result, out);
            ++added;
        }
        if (!position_.makeMove(move)) break;
    }
    return added;
}

}  // namespace chuhe

#include "CChess/Core/Utils/NotationUtils.h"

#include <algorithm>
#include <stdexcept>

#include "CChess/Core/Models/Piece.h"
#include "CChess/Core/Utils/EnumUtils.h"

namespace CChess::Core {
namespace {

std::int32_t IndexOf(char letter) {
    const auto& letters = NotationUtils::COLUMN_LETTERS;
    const auto* found = std::find(letters.begin(), letters.end(), letter);
    if (found == letters.end()) {
        return -1;
    }
    return static_cast<std::int32_t>(found - letters.begin());
}

char ToLowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::string NotationUtils::BoardPos(std::int32_t columnIdx, std::int32_t rowIdx) {
    if (columnIdx < 0 || columnIdx >= static_cast<std::int32_t>(COLUMN_LETTERS.size())) {
        throw std::out_of_range("NotationUtils::BoardPos: column index " + std::to_string(columnIdx) +
                                " is outside 0 to 8");
    }
    std::string text(1, COLUMN_LETTERS[static_cast<std::size_t>(columnIdx)]);
    text += std::to_string(rowIdx);
    return text;
}

std::int32_t NotationUtils::ColumnIndex(std::string_view posNotation) {
    if (posNotation.empty()) {
        throw std::out_of_range("NotationUtils::ColumnIndex: empty square text");
    }
    return IndexOf(ToLowerAscii(posNotation[0]));
}

std::int32_t NotationUtils::ColumnIndex(char columnLetter) {
    return IndexOf(columnLetter);
}

std::int32_t NotationUtils::RowIndex(std::string_view posNotation) {
    if (posNotation.size() < 2) {
        throw std::out_of_range("NotationUtils::RowIndex: square text shorter than two characters");
    }
    const char digit = posNotation[1];
    if (digit < '0' || digit > '9') {
        return -1;
    }
    return digit - '0';
}

std::pair<std::string, std::string> NotationUtils::SplitMoveString(std::string_view moveStr) {
    if (moveStr.size() < 4) {
        throw std::out_of_range("NotationUtils::SplitMoveString: move text shorter than four characters");
    }
    return {std::string(moveStr.substr(0, 2)), std::string(moveStr.substr(2, 2))};
}

std::string NotationUtils::MoveString(const Core::BoardPos& fromBoardPos, const Core::BoardPos& toBoardPos) {
    return fromBoardPos.Notation() + toBoardPos.Notation();
}

std::string NotationUtils::MoveString(std::string_view fromSquare, std::string_view toSquare) {
    std::string text(fromSquare);
    text += toSquare;
    return text;
}

char NotationUtils::ColorChar(PieceColor color) {
    const auto index = static_cast<std::int32_t>(color);
    if (index < 0 || index >= static_cast<std::int32_t>(COLOR_LETTERS.size())) {
        throw std::out_of_range("NotationUtils::ColorChar: colour " + std::to_string(index) +
                                " is not 0 or 1");
    }
    return COLOR_LETTERS[static_cast<std::size_t>(index)];
}

char NotationUtils::PieceChar(const Piece& piece) {
    const char letter = PIECE_LETTERS.at(static_cast<std::size_t>(EnumUtils::KindIndex(piece)));
    if (piece.Color() == PieceColor::Red) {
        return static_cast<char>(letter - 'a' + 'A');
    }
    return letter;
}

}  // namespace CChess::Core

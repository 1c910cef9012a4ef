#include "App/PlayAids/MoveListPanel.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "CChess/Core/Utils/FENUtils.h"
#include "OrvoFramework/Common/Utils/LogUtils.h"

namespace App::UI {

using CChess::Core::NotationStyle;
using CChess::Core::PieceColor;

namespace {

// The marked move of a review, in the label's rich text.
std::string Marked(const std::string& text) {
    return "<color=#C0392B>" + text + "</color>";
}

}  // namespace

std::vector<std::string> MoveListPanel::FormatRows(const std::vector<std::string>& texts, bool blackOpens,
                                                   std::int32_t highlight) {
    std::vector<std::string> result;
    // Index in a sequence where Red's move always comes first; Black's opening shifts it by one.
    const std::size_t shift = blackOpens ? 1 : 0;
    const std::size_t total = texts.size() + shift;
    for (std::size_t first = 0; first < total; first += 2) {
        std::string row = fmt::format("{}.", first / 2 + 1);
        for (std::size_t slot = first; slot < std::min(first + 2, total); ++slot) {
            if (slot < shift) {
                row += std::string(" ") + NO_MOVE;
                continue;
            }
            const std::size_t index = slot - shift;
            const bool marked = highlight > 0 && index + 1 == static_cast<std::size_t>(highlight);
            row += " " + (marked ? Marked(texts[index]) : texts[index]);
        }
        result.push_back(std::move(row));
    }
    return result;
}

void MoveListPanel::ShowGame(const std::string& fen, const std::vector<std::string>& gameMoves,
                             std::int32_t marked) {
    // The current move comes back into view.
    rowsBack = 0;
    startFen = fen;
    moves = gameMoves;
    highlight = marked;
    Refresh();
}

void MoveListPanel::SetNotation(NotationStyle style) {
    notation = style;
    Refresh();
}

bool MoveListPanel::TextsFollowTheGame() const {
    if (!writer || textsStartFen != startFen || textsNotation != notation ||
        moves.size() < textsMoves.size()) {
        return false;
    }
    return std::equal(textsMoves.begin(), textsMoves.end(), moves.begin());
}

void MoveListPanel::UpdateTexts() {
    try {
        if (!TextsFollowTheGame()) {
            writer.reset();
            texts.clear();
            textsMoves.clear();
            writer.emplace(startFen);
            textsStartFen = startFen;
            textsNotation = notation;
        }
        while (textsMoves.size() < moves.size()) {
            const std::string& move = moves[textsMoves.size()];
            texts.push_back(writer->Next(move, notation));
            textsMoves.push_back(move);
        }
    } catch (const std::invalid_argument& error) {
        // The list only shows what the board played; a move it cannot replay is shown as it came.
        OrvoFramework::LogUtils::Error(LOG_TAG, error.what());
        writer.reset();
        texts = moves;
        textsMoves.clear();
    }
}

void MoveListPanel::Refresh() {
    UpdateTexts();
    const bool blackOpens =
        !startFen.empty() && CChess::Core::FENUtils::ActivePieceColor(startFen) == PieceColor::Black;
    rows = FormatRows(texts, blackOpens, highlight);
    if (!txtMoves) {
        return;
    }
    // In review the marked move is kept in view; otherwise the last rows are.
    const std::size_t visible = static_cast<std::size_t>(std::max(1, VisibleRows));
    std::size_t lastRow = rows.size();
    if (highlight >= 0) {
        const std::size_t markedRow =
            highlight == 0 ? 0 : (static_cast<std::size_t>(highlight) - 1 + (blackOpens ? 1 : 0)) / 2 + 1;
        lastRow = std::min(rows.size(), std::max(markedRow, visible));
    }
    // Scrolled back by a drag, never past the first row or beyond the last.
    const std::size_t furthestBack = lastRow > visible ? lastRow - visible : 0;
    const std::size_t back = std::min(furthestBack, static_cast<std::size_t>(std::max(0, rowsBack)));
    const std::size_t forward =
        std::min(rows.size() - lastRow, static_cast<std::size_t>(std::max(0, -rowsBack)));
    lastRow = lastRow - back + forward;
    // Kept as shown, so that a drag beyond either end does not have to be undone before it moves.
    rowsBack = static_cast<std::int32_t>(back) - static_cast<std::int32_t>(forward);
    const std::size_t firstRow = lastRow > visible ? lastRow - visible : 0;
    shownRows.assign(rows.begin() + static_cast<std::ptrdiff_t>(firstRow),
                     rows.begin() + static_cast<std::ptrdiff_t>(lastRow));
    std::string shown;
    for (const std::string& row : shownRows) {
        if (!shown.empty()) {
            shown += "\n";
        }
        shown += row;
    }
    txtMoves->SetText(std::move(shown));
}

void MoveListPanel::SetVisibleRows(std::int32_t rows) {
    VisibleRows = rows;
    Refresh();
}

void MoveListPanel::ScrollBy(std::int32_t rows) {
    rowsBack += rows;
    const std::int32_t total = static_cast<std::int32_t>(this->rows.size());
    rowsBack = std::clamp(rowsBack, -total, total);
    Refresh();
}

void MoveListScroller::OnDrag(Platform::UI::PointerEventData& eventData) {
    if (!Panel || rowPixels <= 0.0f) {
        return;
    }
    // Screen y grows upwards: a finger moving down pulls the earlier rows into view.
    carried -= eventData.delta.y;
    while (carried >= rowPixels) {
        carried -= rowPixels;
        Panel->ScrollBy(1);
    }
    while (carried <= -rowPixels) {
        carried += rowPixels;
        Panel->ScrollBy(-1);
    }
}

}  // namespace App::UI

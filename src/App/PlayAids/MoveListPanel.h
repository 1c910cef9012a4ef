#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "CChess/Core/Data/NotationStyle.h"
#include "CChess/Core/Models/GameRecord.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Event.h"
#include "Platform/Core/Handle.h"
#include "Platform/UI/IDragHandler.h"
#include "Platform/UI/PointerEventData.h"
#include "Platform/UI/Text.h"

namespace App::UI {

// A compact list of the game's moves in one notation, numbered by move pair ("1. 炮二平五  马８进７"),
// showing the last rows so that the latest move is always in view. It is told the game (start and
// moves) by whoever owns it: the game screen after every change, the review mode at every step.
class MoveListPanel : public Platform::Component {
  public:
    static constexpr const char* LOG_TAG = "MoveListPanel";
    // Stands for the missing Red move of a pair when Black opened the game.
    static constexpr const char* NO_MOVE = "…";

    Platform::Handle<Platform::UI::Text> txtMoves;
    CChess::Core::NotationStyle notation = CChess::Core::NotationStyle::Chinese;
    // Rows in view; older ones scroll out at the top.
    std::int32_t VisibleRows = 4;

    // Shows the moves from `startFen` (a game FEN; empty: the standard start). `highlight` is the
    // number of moves made so far in review (-1: all), whose last one is marked.
    void ShowGame(const std::string& startFen, const std::vector<std::string>& moves,
                  std::int32_t highlight = -1);
    void SetNotation(CChess::Core::NotationStyle style);
    // The rows the view has room for (the screen's shape decides).
    void SetVisibleRows(std::int32_t rows);
    // Scrolls the view by whole rows: positive back towards the first move. Held within the list; a
    // new move or review step brings the current move back into view.
    void ScrollBy(std::int32_t rowsBack);
    std::int32_t RowsBack() const { return rowsBack; }
    // The rows on screen, in order.
    const std::vector<std::string>& ShownRows() const { return shownRows; }
    const std::vector<std::string>& Rows() const { return rows; }

    // The rows of a list: `texts` in turn, Red's move first in a pair, numbered from 1.
    static std::vector<std::string> FormatRows(const std::vector<std::string>& texts, bool blackOpens,
                                               std::int32_t highlight = -1);

  private:
    void Refresh();
    // Brings `texts` up to `moves`: a game that grew gets its new moves' texts only; another game,
    // an undo or another notation is written again from its start.
    void UpdateTexts();
    bool TextsFollowTheGame() const;

    std::string startFen;
    std::vector<std::string> moves;
    std::int32_t highlight = -1;
    std::vector<std::string> rows;
    std::vector<std::string> shownRows;
    std::int32_t rowsBack = 0;

    // The texts of `moves` written so far, and the position after them.
    std::vector<std::string> texts;
    std::vector<std::string> textsMoves;
    std::string textsStartFen;
    CChess::Core::NotationStyle textsNotation = CChess::Core::NotationStyle::Chinese;
    std::optional<CChess::Core::MoveTextWriter> writer;
};

// Scrolls the move list under it by a drag: a row for each row's height the finger moves (down shows
// earlier moves, as a list on a phone does). A drag changes nothing else.
class MoveListScroller : public Platform::Component, public Platform::UI::IDragHandler {
  public:
    Platform::Handle<MoveListPanel> Panel;
    // A row's height in screen pixels (the canvas scale times the row's height in canvas units).
    float rowPixels = 40.0f;

    void OnDrag(Platform::UI::PointerEventData& eventData) override;

  private:
    float carried = 0.0f;
};

}  // namespace App::UI

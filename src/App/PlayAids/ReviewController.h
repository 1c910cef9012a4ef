#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "App/Components/BoardBehavior.h"
#include "App/PlayAids/MoveListPanel.h"
#include "CChess/Core/Models/GameRecord.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"

namespace App::Components {

// Replays a game record on the board view, one move at a time, without the engine: first, back,
// forward, last. The board shows the position after the current number of moves, the move list
// marks the last of them. Every position is replayed on a rules board of its own, so a record's
// moves have been checked before they are shown.
class ReviewController : public Platform::Component {
  public:
    static constexpr const char* LOG_TAG = "ReviewController";

    Platform::Handle<BoardBehavior> Board;
    Platform::Handle<UI::MoveListPanel> MoveList;

    // Takes a record (read and checked by GameRecord::Read) and shows its start; false for moves
    // that cannot be replayed (then nothing is loaded).
    bool Load(const CChess::Core::GameRecord& record);
    void First() { ShowAt(0); }
    void Back() { ShowAt(current - 1); }
    void Forward() { ShowAt(current + 1); }
    void Last() { ShowAt(static_cast<std::int32_t>(positions.size()) - 1); }

    bool IsLoaded() const { return !positions.empty(); }
    // Moves made on the board so far, 0 to MoveCount().
    std::int32_t Current() const { return current; }
    std::int32_t MoveCount() const { return static_cast<std::int32_t>(record.Moves.size()); }
    // Placement text of the position shown.
    std::string CurrentPlacement() const;
    const CChess::Core::GameRecord& Record() const { return record; }

  private:
    void ShowAt(std::int32_t index);

    CChess::Core::GameRecord record;
    // Placement after 0, 1, ... all moves.
    std::vector<std::string> positions;
    std::int32_t current = 0;
};

}  // namespace App::Components

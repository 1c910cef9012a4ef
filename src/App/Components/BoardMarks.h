#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "App/Components/BoardBehavior.h"
#include "CChess/Core/Data/BoardPos.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Graphics/Sprite.h"
#include "Platform/Graphics/SpriteRenderer.h"

namespace App::Components {

// What the board tells a player at a glance beside the selection and threat markers: a dot on every
// legal target of the selected piece (a ring where the target would capture), the last move's origin
// and destination (kept while another piece is selected), and a lasting glow under a General in
// check until the check is answered. It follows the board view's events and changes nothing on it.
class BoardMarks : public Platform::Component {
  public:
    // The most targets one piece can have: a rook or a cannon in the open reaches 17 points.
    static constexpr std::size_t MAX_TARGETS = 17;
    static constexpr int SORTING_ORDER_UNDER_PIECE = 2;
    static constexpr int SORTING_ORDER_DOT = 3;
    static constexpr int SORTING_ORDER_RING = 6;

    Platform::Handle<BoardBehavior> Board;
    std::array<Platform::Handle<Platform::SpriteRenderer>, MAX_TARGETS> targetMarks;
    Platform::Handle<Platform::SpriteRenderer> lastFromMark;
    Platform::Handle<Platform::SpriteRenderer> lastToMark;
    Platform::Handle<Platform::SpriteRenderer> checkMark;
    std::shared_ptr<Platform::Sprite> dotSprite;
    std::shared_ptr<Platform::Sprite> ringSprite;

    struct Target {
        CChess::Core::BoardPos point;
        bool capture = false;
    };
    // What is shown now.
    const std::vector<Target>& Targets() const { return targets; }
    std::optional<CChess::Core::BoardPos> CheckedGeneral() const { return checked; }
    bool IsLastMoveShown() const;

    // Reads the board view afresh (the events do this as it changes).
    void RefreshTargets();
    void RefreshLastMove();
    void RefreshCheck();

  protected:
    void Start() override;

  private:
    void Place(Platform::SpriteRenderer& mark, CChess::Core::BoardPos point) const;

    std::vector<Target> targets;
    std::optional<CChess::Core::BoardPos> checked;
};

}  // namespace App::Components

#pragma once

#include "CChess/Core/Data/BoardPos.h"
#include "CChess/Core/Data/PieceColor.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Graphics/SpriteRenderer.h"

namespace App::Components {

// The view of one piece: its sprite and the point it stands on.
class PieceBehavior : public Platform::Component {
  public:
    static constexpr int SORTING_ORDER_TOP = 5;
    static constexpr int SORTING_ORDER_PIECE_DEFAULT = 4;

    Platform::Handle<Platform::SpriteRenderer> SpriteRenderer;
    // Authored in the template.
    CChess::Core::PieceColor color = CChess::Core::PieceColor::Red;

    // Stores the point and puts the view back to the resting drawing order.
    void SetBoardPos(CChess::Core::BoardPos boardPos);
    // Drawn over every other piece while it slides.
    void TopSortingOrder();
    void SelfDestroy();

    CChess::Core::BoardPos BoardPos() const { return mBoardPos; }
    CChess::Core::PieceColor Color() const { return color; }

  protected:
    void Awake() override;

  private:
    CChess::Core::BoardPos mBoardPos = CChess::Core::BoardPos::UNKNOWN;
};

}  // namespace App::Components

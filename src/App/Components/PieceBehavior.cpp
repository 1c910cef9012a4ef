#include "App/Components/PieceBehavior.h"

#include "Platform/Core/Scene.h"

namespace App::Components {

void PieceBehavior::Awake() {
    SpriteRenderer = GetComponent<Platform::SpriteRenderer>();
}

void PieceBehavior::SetBoardPos(CChess::Core::BoardPos boardPos) {
    mBoardPos = boardPos;
    if (SpriteRenderer) {
        SpriteRenderer->sortingOrder = SORTING_ORDER_PIECE_DEFAULT;
    }
}

void PieceBehavior::TopSortingOrder() {
    if (SpriteRenderer) {
        SpriteRenderer->sortingOrder = SORTING_ORDER_TOP;
    }
}

void PieceBehavior::SelfDestroy() {
    scene().Destroy(gameObject());
}

}  // namespace App::Components

#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/Components/BoardBehavior.h"
#include "CChess/Core/Data/NotationStyle.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Graphics/Sprite.h"
#include "Platform/Graphics/SpriteRenderer.h"

namespace App::Components {

// The file numbers on the board's edges in the move list's notation, each side's own below and above
// the grid: the near side's at the bottom ("九 … 一" for Red in Chinese, "9 … 1" in WXF), the far
// side's at the top ("1 … 9"); with coordinates, the letters a–i below and the ranks 0–9 at the left.
// They turn with the board.
class BoardEdgeLabels : public Platform::Component {
  public:
    // Outside the frame, between the grid's outer points and the board's edge.
    static constexpr float EDGE_OFFSET = 0.445f;
    static constexpr float LABEL_HEIGHT = 0.2f;

    Platform::Handle<BoardBehavior> Board;
    float pixelsPerUnit = 100.0f;
    int sortingOrder = 1;

    // The labels for a notation; none hides them.
    void Show(std::optional<CChess::Core::NotationStyle> style);
    // The texts on screen, left to right (bottom and top) and bottom to top (the side), for tests.
    std::vector<std::string> BottomTexts() const;
    std::vector<std::string> TopTexts() const;
    std::vector<std::string> SideTexts() const;

    // The label of a column for one side's files: Red 九 … 一 (Chinese) or 9 … 1, Black 1 … 9.
    static std::string FileLabel(CChess::Core::NotationStyle style, CChess::Core::PieceColor side,
                                 std::int32_t column);

  protected:
    void Start() override;

  private:
    struct Label {
        Platform::Handle<Platform::SpriteRenderer> renderer;
        std::string text;
    };

    void Refresh();
    void Place(Label& label, const std::string& text, Platform::Vector3 position);
    std::shared_ptr<Platform::Sprite> SpriteOf(const std::string& text);

    std::optional<CChess::Core::NotationStyle> shown;
    std::vector<Label> bottom;
    std::vector<Label> top;
    std::vector<Label> side;
    std::map<std::string, std::shared_ptr<Platform::Sprite>> sprites;
};

}  // namespace App::Components

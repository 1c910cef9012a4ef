#include "App/Components/BoardEdgeLabels.h"

#include <array>
#include <cmath>

#include "App/Art/ArtPalette.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/Transform.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Texture.h"
#include "Platform/Graphics/TexturePainter.h"

namespace App::Components {

using CChess::Core::BoardPos;
using CChess::Core::NotationStyle;
using CChess::Core::PieceColor;

namespace {

constexpr std::array<const char*, 9> CHINESE_NUMERALS{"一", "二", "三", "四", "五", "六", "七", "八", "九"};

}  // namespace

std::string BoardEdgeLabels::FileLabel(NotationStyle style, PieceColor side, std::int32_t column) {
    // Each side numbers the files from its own right: Red's 1 is column i, Black's 1 column a.
    const std::int32_t file = side == PieceColor::Red ? 9 - column : column + 1;
    const bool chineseRed = side == PieceColor::Red &&
                            (style == NotationStyle::Chinese || style == NotationStyle::ChineseTraditional);
    return chineseRed ? CHINESE_NUMERALS.at(static_cast<std::size_t>(file - 1)) : std::to_string(file);
}

void BoardEdgeLabels::Start() {
    if (Board) {
        Board->OnTurned.AddListener(*this, [this](bool) { Refresh(); });
    }
    Refresh();
}

void BoardEdgeLabels::Show(std::optional<NotationStyle> style) {
    shown = style;
    Refresh();
}

std::shared_ptr<Platform::Sprite> BoardEdgeLabels::SpriteOf(const std::string& text) {
    if (const auto found = sprites.find(text); found != sprites.end()) {
        return found->second;
    }
    std::shared_ptr<Platform::Font> font = Platform::Font::Default();
    if (!font) {
        return nullptr;
    }
    const int height = std::max(8, static_cast<int>(std::lround(LABEL_HEIGHT * pixelsPerUnit)));
    auto texture = Platform::Texture::Create(height, height);
    Platform::TexturePainter painter(*texture);
    const float middle = static_cast<float>(height) * 0.5f;
    painter.DrawTextCentered(text, *font, static_cast<int>(static_cast<float>(height) * 0.82f), middle,
                             middle, Art::ArtPalette::Ink);
    auto sprite = Platform::Sprite::Create(texture, pixelsPerUnit, "EdgeLabel " + text);
    sprites.emplace(text, sprite);
    return sprite;
}

void BoardEdgeLabels::Place(Label& label, const std::string& text, Platform::Vector3 position) {
    if (!label.renderer) {
        auto& object = scene().CreateObject("EdgeLabel", &transform());
        auto& renderer = object.AddComponent<Platform::SpriteRenderer>();
        renderer.sortingOrder = sortingOrder;
        label.renderer = renderer;
    }
    if (label.text != text) {
        label.renderer->sprite = SpriteOf(text);
        label.text = text;
    }
    label.renderer->transform().SetPosition(position);
    label.renderer->gameObject().SetActive(true);
}

void BoardEdgeLabels::Refresh() {
    if (!Board) {
        return;
    }
    const bool coordinates = shown == NotationStyle::Coordinate;
    bottom.resize(9);
    top.resize(9);
    side.resize(10);
    const auto hide = [](std::vector<Label>& labels) {
        for (auto& label : labels) {
            if (label.renderer) label.renderer->gameObject().SetActive(false);
        }
    };
    if (!shown) {
        hide(bottom);
        hide(top);
        hide(side);
        return;
    }
    const bool turned = Board->IsTurned();
    const PieceColor nearSide = turned ? PieceColor::Black : PieceColor::Red;
    const PieceColor farSide = turned ? PieceColor::Red : PieceColor::Black;
    const std::int32_t nearRow = turned ? 9 : 0;
    const std::int32_t farRow = turned ? 0 : 9;
    for (std::int32_t slot = 0; slot < 9; ++slot) {
        // Slot 0 is the left edge of the screen, whichever way the board is turned.
        const std::int32_t column = turned ? 8 - slot : slot;
        Platform::Vector3 low = Board->WorldPosition(BoardPos{nearRow, column});
        Platform::Vector3 high = Board->WorldPosition(BoardPos{farRow, column});
        low.y -= EDGE_OFFSET;
        high.y += EDGE_OFFSET;
        const std::string letter(1, static_cast<char>('a' + column));
        Place(bottom[static_cast<std::size_t>(slot)],
              coordinates ? letter : FileLabel(*shown, nearSide, column), low);
        if (coordinates) {
            if (top[static_cast<std::size_t>(slot)].renderer) {
                top[static_cast<std::size_t>(slot)].renderer->gameObject().SetActive(false);
            }
        } else {
            Place(top[static_cast<std::size_t>(slot)], FileLabel(*shown, farSide, column), high);
        }
    }
    for (std::int32_t slot = 0; slot < 10; ++slot) {
        const std::int32_t row = turned ? 9 - slot : slot;
        if (!coordinates) {
            if (side[static_cast<std::size_t>(slot)].renderer) {
                side[static_cast<std::size_t>(slot)].renderer->gameObject().SetActive(false);
            }
            continue;
        }
        Platform::Vector3 left = Board->WorldPosition(BoardPos{row, turned ? 8 : 0});
        left.x -= EDGE_OFFSET;
        Place(side[static_cast<std::size_t>(slot)], std::to_string(row), left);
    }
}

std::vector<std::string> BoardEdgeLabels::BottomTexts() const {
    std::vector<std::string> texts;
    for (const auto& label : bottom) {
        if (label.renderer && label.renderer->gameObject().activeSelf()) texts.push_back(label.text);
    }
    return texts;
}

std::vector<std::string> BoardEdgeLabels::TopTexts() const {
    std::vector<std::string> texts;
    for (const auto& label : top) {
        if (label.renderer && label.renderer->gameObject().activeSelf()) texts.push_back(label.text);
    }
    return texts;
}

std::vector<std::string> BoardEdgeLabels::SideTexts() const {
    std::vector<std::string> texts;
    for (const auto& label : side) {
        if (label.renderer && label.renderer->gameObject().activeSelf()) texts.push_back(label.text);
    }
    return texts;
}

}  // namespace App::Components

#include "App/Scene/LayoutReporter.h"

#include <cmath>
#include <cstdio>

#include <fmt/format.h>

#include "Platform/Application/Screen.h"
#include "Platform/Core/Scene.h"
#include "Platform/UI/RectTransform.h"

namespace App::Scenes {

void LayoutReporter::Report(const std::string& name, const Platform::GameObject& object) {
    auto* rect = object.GetComponent<Platform::UI::RectTransform>();
    if (rect == nullptr) return;
    const auto area = rect->ScreenRect();
    const std::pair<int, int> centre{
        static_cast<int>(std::lround(area.x + area.width / 2)),
        static_cast<int>(std::lround(Platform::Screen::height() - (area.y + area.height / 2)))};
    auto found = last.find(name);
    if (found != last.end() && found->second == centre) return;
    last[name] = centre;
    std::printf("cchess: at %s %d %d\n", name.c_str(), centre.first, centre.second);
    std::fflush(stdout);
}

void LayoutReporter::ReportBoard() {
    if (!scene.game.board || !scene.game.camera) return;
    auto& board = *scene.game.board;
    // Before the first game the board has no points of its own yet: the geometry is the same.
    const auto point = [&](int row, int column) {
        const auto screen = scene.game.camera->WorldToScreenPoint(board.WorldPosition({row, column}));
        return fmt::format("{} {}", std::lround(screen.x),
                           std::lround(Platform::Screen::height() - screen.y));
    };
    const std::string line = fmt::format("cchess: board a0 {} i9 {}", point(0, 0), point(9, 8));
    if (line == lastBoard) return;
    lastBoard = line;
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

void LayoutReporter::Update() {
    for (const auto& name : names) {
        if (const Platform::GameObject* object = gameObject().scene().Find(name)) {
            Report(name, *object);
        } else if (last.erase(name) > 0) {
            // A popup's button is reported again when the next popup opens.
            std::printf("cchess: gone %s\n", name.c_str());
            std::fflush(stdout);
        }
    }
    for (const auto* dropdown : {&scene.redDropdown, &scene.blackDropdown, &scene.timeDropdown}) {
        if (!*dropdown || !(*dropdown)->IsExpanded()) continue;
        const auto items = (*dropdown)->ListItems();
        for (std::size_t i = 0; i < items.size(); ++i) {
            Report(fmt::format("{}.item{}", (*dropdown)->gameObject().name(), i), *items[i]);
        }
    }
    ReportBoard();
}

}  // namespace App::Scenes

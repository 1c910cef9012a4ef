/*
 * Moves the added nodes between their upright and landscape placements as the window's shape
 * changes, with `applied` remembering the last layout used.
 */
#include "App/Scene/OrientationLayout.h"

#include "Platform/Application/Screen.h"

namespace App::Scenes {

Placement Placement::Of(const Platform::UI::RectTransform& rect) {
    return {rect.anchorMin(), rect.anchorMax(), rect.pivot(), rect.anchoredPosition(), rect.sizeDelta()};
}

void Placement::ApplyTo(Platform::UI::RectTransform& rect) const {
    rect.Set(anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta);
}

bool OrientationLayout::IsLandscape() {
    return Platform::Screen::width() > Platform::Screen::height();
}

void OrientationLayout::Add(Platform::UI::RectTransform& rect, const Placement& landscape) {
    entries.push_back({rect, Placement::Of(rect), landscape});
    // A node added while landscape is in force is turned at once, because Refresh returns early
    // until the shape changes again.
    if (applied == 1) landscape.ApplyTo(rect);
}

void OrientationLayout::Refresh() {
    const int wanted = IsLandscape() ? 1 : 0;
    if (wanted == applied) return;
    applied = wanted;
    for (const Entry& entry : entries) {
        // A handle whose node is gone is skipped.
        if (entry.rect) (wanted == 1 ? entry.landscape : entry.upright).ApplyTo(*entry.rect);
    }
    for (const auto& changed : OnOrientation)
        changed(wanted == 1);
}

}  // namespace App::Scenes

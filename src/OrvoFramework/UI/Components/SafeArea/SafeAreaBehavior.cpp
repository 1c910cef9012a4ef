#include "OrvoFramework/UI/Components/SafeArea/SafeAreaBehavior.h"

#include <fmt/format.h>

#include "OrvoFramework/Common/Utils/LogUtils.h"
#include "Platform/Application/Application.h"
#include "Platform/Application/Screen.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Scene.h"
#include "Platform/Log/Log.h"

namespace OrvoFramework::UI {

SafeAreaBehavior::SimDevice SafeAreaBehavior::Sim = SafeAreaBehavior::SimDevice::None;

const SafeAreaBehavior::SimulatedArea* SafeAreaBehavior::SimulatedAreaOf(SimDevice device) {
    switch (device) {
        case SimDevice::iPhoneX:
            return &NSA_iPhoneX;
        case SimDevice::iPhoneXsMax:
            return &NSA_iPhoneXsMax;
        case SimDevice::Pixel3XL_LSL:
            return &NSA_Pixel3XL_LSL;
        case SimDevice::Pixel3XL_LSR:
            return &NSA_Pixel3XL_LSR;
        default:
            return nullptr;
    }
}

Platform::Rect SafeAreaBehavior::CurrentSafeArea() {
    const SimulatedArea* simulated = SimulatedAreaOf(Sim);
    if (simulated == nullptr || !Platform::Application::isEditor()) return Platform::Screen::safeArea();
    const auto w = static_cast<float>(Platform::Screen::width());
    const auto h = static_cast<float>(Platform::Screen::height());
    const Platform::Rect& n = (*simulated)[h > w ? 0 : 1];
    return {n.x * w, n.y * h, n.width * w, n.height * h};
}

void SafeAreaBehavior::Awake() {
    Panel = GetComponent<Platform::UI::RectTransform>();
    if (!Panel) {
        LogUtils::Error(LOG_TAG,
                        "cannot apply the safe area: " + gameObject().name() + " has no layout rectangle");
        scene().Destroy(gameObject());
        return;
    }
    Refresh();
}

void SafeAreaBehavior::Update() {
    if (Panel) Refresh();
}

void SafeAreaBehavior::Refresh() {
    const Platform::Rect r = CurrentSafeArea();
    const std::array<int32_t, 2> size{Platform::Screen::width(), Platform::Screen::height()};
    const Platform::ScreenOrientation orientation = Platform::Screen::orientation();
    if (r == LastSafeArea && size == LastScreenSize && LastOrientation == orientation) return;
    LastScreenSize = size;
    LastOrientation = orientation;
    ApplySafeArea(r);
}

void SafeAreaBehavior::ApplySafeArea(const Platform::Rect& r) {
    LastSafeArea = r;
    const auto w = static_cast<float>(LastScreenSize[0]);
    const auto h = static_cast<float>(LastScreenSize[1]);
    const float minX = Left ? r.x : 0.0f;
    const float minY = Bottom ? r.y : 0.0f;
    const float maxX = Right ? r.x + r.width : w;
    const float maxY = Top ? r.y + r.height : h;
    if (w > 0 && h > 0) {
        const Platform::Vector2 anchorMin{minX / w, minY / h};
        const Platform::Vector2 anchorMax{maxX / w, maxY / h};
        // The comparisons are false for NaN too, so a broken safe area leaves the anchors alone.
        if (anchorMin.x >= 0 && anchorMin.y >= 0 && anchorMax.x >= 0 && anchorMax.y >= 0) {
            Panel->SetAnchorMin(anchorMin);
            Panel->SetAnchorMax(anchorMax);
        }
    }
    if (LogEnabled) {
        Platform::Log::Info(
            fmt::format("{0}: New safe area applied to xMin={1}, yMin={2}, xMax={3}, yMax={4} on original "
                        "screen w={5}, h={6}",
                        LOG_TAG, minX, minY, maxX, maxY, LastScreenSize[0], LastScreenSize[1]));
    }
}

}  // namespace OrvoFramework::UI

#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "Platform/Application/ScreenOrientation.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Core/Rect.h"
#include "Platform/UI/RectTransform.h"

namespace OrvoFramework::UI {

// Fits its node's layout rectangle (by its anchors) to the screen's safe area, edge by edge, and
// fits it again in the same frame whenever the safe area, the screen size or the orientation
// changes. In the authoring tool it can pretend to be one of four phones (Sim).
class SafeAreaBehavior : public Platform::Component {
  public:
    static constexpr const char* LOG_TAG = "SafeAreaBehavior";

    enum class SimDevice : int32_t {
        None = 0,
        iPhoneX = 1,
        iPhoneXsMax = 2,
        Pixel3XL_LSL = 3,
        Pixel3XL_LSR = 4
    };

    // Normalized safe areas (x, y, width, height of the screen): element 0 portrait, 1 landscape.
    using SimulatedArea = std::array<Platform::Rect, 2>;
    static constexpr SimulatedArea NSA_iPhoneX{
        Platform::Rect{0.0f, 102.0f / 2436.0f, 1.0f, 2202.0f / 2436.0f},
        Platform::Rect{132.0f / 2436.0f, 63.0f / 1125.0f, 2172.0f / 2436.0f, 1062.0f / 1125.0f}};
    static constexpr SimulatedArea NSA_iPhoneXsMax{
        Platform::Rect{0.0f, 102.0f / 2688.0f, 1.0f, 2454.0f / 2688.0f},
        Platform::Rect{132.0f / 2688.0f, 63.0f / 1242.0f, 2424.0f / 2688.0f, 1179.0f / 1242.0f}};
    static constexpr SimulatedArea NSA_Pixel3XL_LSL{Platform::Rect{0.0f, 0.0f, 1.0f, 2789.0f / 2960.0f},
                                                    Platform::Rect{0.0f, 0.0f, 2789.0f / 2960.0f, 1.0f}};
    static constexpr SimulatedArea NSA_Pixel3XL_LSR{
        Platform::Rect{0.0f, 0.0f, 1.0f, 2789.0f / 2960.0f},
        Platform::Rect{171.0f / 2960.0f, 0.0f, 2789.0f / 2960.0f, 1.0f}};

    bool Top = true;
    bool Bottom = true;
    bool Left = true;
    bool Right = true;
    bool LogEnabled = true;
    Platform::Handle<Platform::UI::RectTransform> Panel;
    Platform::Rect LastSafeArea{0, 0, 0, 0};
    std::array<int32_t, 2> LastScreenSize{0, 0};
    // Empty until the first fit: the orientation "auto-rotation" is never a reading.
    std::optional<Platform::ScreenOrientation> LastOrientation;
    // Shared by every instance; used only inside the authoring tool.
    static SimDevice Sim;

    // The safe area in force: the platform's, or the simulated phone's in the authoring tool.
    static Platform::Rect CurrentSafeArea();
    static const SimulatedArea* SimulatedAreaOf(SimDevice device);

  protected:
    void Awake() override;
    void Update() override;

  private:
    void Refresh();
    void ApplySafeArea(const Platform::Rect& r);
};

}  // namespace OrvoFramework::UI

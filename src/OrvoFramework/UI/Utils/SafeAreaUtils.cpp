#include "OrvoFramework/UI/Utils/SafeAreaUtils.h"

#include "Platform/Application/Screen.h"

namespace OrvoFramework::UI {

using Platform::Screen;

bool SafeAreaUtils::HasSafeAreaX() {
    return static_cast<float>(Screen::width()) - Screen::safeArea().width > 0;
}

bool SafeAreaUtils::HasSafeAreaY() {
    return static_cast<float>(Screen::height()) - Screen::safeArea().height > 0;
}

float SafeAreaUtils::SafeAreaDistanceTop() {
    return static_cast<float>(Screen::height()) - Screen::safeArea().yMax();
}

float SafeAreaUtils::SafeAreaDistanceBottom() {
    return Screen::safeArea().y;
}

float SafeAreaUtils::SafeAreaDistanceLeft() {
    return Screen::safeArea().x;
}

float SafeAreaUtils::SafeAreaDistanceRight() {
    return static_cast<float>(Screen::width()) - Screen::safeArea().xMax();
}

}  // namespace OrvoFramework::UI

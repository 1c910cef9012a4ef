#include "OrvoFramework/Common/Components/NumericKeyEventListener.h"

#include <array>
#include <utility>

#include "Platform/Input/Input.h"

namespace OrvoFramework {

void NumericKeyEventListener::Update() {
    using Platform::KeyCode;
    const std::array<std::pair<KeyCode, VoidEvent*>, 12> keys{{
        {KeyCode::Alpha1, &OnNum1},
        {KeyCode::Alpha2, &OnNum2},
        {KeyCode::Alpha3, &OnNum3},
        {KeyCode::Alpha4, &OnNum4},
        {KeyCode::Alpha5, &OnNum5},
        {KeyCode::Alpha6, &OnNum6},
        {KeyCode::Alpha7, &OnNum7},
        {KeyCode::Alpha8, &OnNum8},
        {KeyCode::Alpha9, &OnNum9},
        {KeyCode::Alpha0, &OnNum0},
        {KeyCode::Minus, &OnMinus},
        {KeyCode::Equals, &OnEqual},
    }};
    for (const auto& [key, event] : keys) {
        if (Platform::Input::GetKeyDown(key)) event->Invoke();
    }
}

}  // namespace OrvoFramework

#include "Platform/Input/Input.h"

#include "Platform/Runtime/Runtime.h"

namespace Platform {

const InputState& Input::State() {
    return Runtime::Current().Input();
}

Vector2 Input::PointerPosition() {
    return State().PointerPosition();
}
bool Input::PointerWentDown() {
    return State().PointerWentDown();
}
bool Input::PointerWentUp() {
    return State().PointerWentUp();
}
bool Input::PointerHeld() {
    return State().PointerHeld();
}
bool Input::GetKeyDown(KeyCode key) {
    return State().KeyWentDown(key);
}
size_t Input::TouchCount() {
    return State().Touches().size();
}
Touch Input::GetTouch(size_t index) {
    return State().Touches().at(index);
}

}  // namespace Platform

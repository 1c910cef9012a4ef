#include "Platform/Input/InputState.h"

#include <algorithm>

namespace Platform {

bool InputState::KeyWentDown(KeyCode key) const {
    return std::find(keysDown.begin(), keysDown.end(), key) != keysDown.end();
}

void InputState::BeginFrame() {
    wentDown = false;
    wentUp = false;
    keysDown.clear();
    std::erase_if(touches, [](const Touch& touch) { return touch.phase == TouchPhase::Ended; });
    for (Touch& touch : touches)
        touch.phase = TouchPhase::Stationary;
}

void InputState::PointerDown(Vector2 position) {
    pointerPosition = position;
    wentDown = true;
    held = true;
}

void InputState::PointerUp(Vector2 position) {
    pointerPosition = position;
    wentUp = true;
    held = false;
}

void InputState::KeyDown(KeyCode key) {
    if (!KeyWentDown(key)) keysDown.push_back(key);
}

Touch* InputState::FindTouch(int fingerId) {
    auto found = std::find_if(touches.begin(), touches.end(),
                              [&](const Touch& touch) { return touch.fingerId == fingerId; });
    return found == touches.end() ? nullptr : &*found;
}

void InputState::TouchDown(int fingerId, Vector2 position) {
    const bool first = touches.empty();
    if (Touch* touch = FindTouch(fingerId)) {
        *touch = {fingerId, position, TouchPhase::Began};
    } else {
        touches.push_back({fingerId, position, TouchPhase::Began});
    }
    if (first) PointerDown(position);
}

void InputState::TouchMove(int fingerId, Vector2 position) {
    Touch* touch = FindTouch(fingerId);
    if (touch == nullptr) return;
    touch->position = position;
    if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
    if (!touches.empty() && touches.front().fingerId == fingerId) PointerMove(position);
}

void InputState::TouchUp(int fingerId, Vector2 position) {
    Touch* touch = FindTouch(fingerId);
    if (touch == nullptr) return;
    touch->position = position;
    touch->phase = TouchPhase::Ended;
    if (touches.front().fingerId == fingerId) PointerUp(position);
}

}  // namespace Platform

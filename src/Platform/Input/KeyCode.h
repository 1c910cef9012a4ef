#pragma once

namespace Platform {

// The keys the game and its framework poll.
enum class KeyCode {
    None,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Minus,
    Equals,
    Escape,
    Return,
    Space,
    Backspace,
};

}  // namespace Platform

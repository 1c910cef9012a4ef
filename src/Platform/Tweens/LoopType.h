#pragma once

namespace Platform {

// Restart: every loop plays from the start. Yoyo: every other loop plays backwards.
enum class LoopType { Restart, Yoyo };

}  // namespace Platform

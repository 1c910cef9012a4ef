#pragma once

namespace Platform::UI {

// What a label does with a line wider than its rectangle: run past the edges, or wrap onto more
// lines (at spaces and between Chinese characters).
enum class HorizontalWrapMode { Overflow, Wrap };

}  // namespace Platform::UI

#pragma once

namespace OrvoFramework {

// Scene-object tags that every app of the family uses for its main camera and canvas.
struct CommonTags {
    static constexpr const char* MainCamera = "MainCamera";
    static constexpr const char* MainCanvas = "MainCanvas";
};

}  // namespace OrvoFramework

#pragma once

namespace OrvoFramework {

// Resource paths of what the framework loads by itself.
struct DirectoryConstants {
    static constexpr const char* PrefabAppCommonBehaviorResDir = "AppCommonBehavior";
    static constexpr const char* AppCommonDataResDir = "AppCommonData";
};

}  // namespace OrvoFramework

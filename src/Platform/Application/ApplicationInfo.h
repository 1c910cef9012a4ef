#pragma once

#include "Platform/Application/RuntimePlatform.h"

namespace Platform {

// Platform identity. Each fact is a plain setting, filled for this build by ForThisBuild, so that
// tests can play Android, iOS or a release build.
struct ApplicationInfo {
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    bool isMobilePlatform = false;
    bool isEditor = false;
    bool isDebugBuild = false;

    static ApplicationInfo ForThisBuild();
};

}  // namespace Platform

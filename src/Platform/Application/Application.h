#pragma once

#include <string>

#include "Platform/Application/RuntimePlatform.h"

namespace Platform {

// The current runtime's application facts and services, for game code.
class Application {
  public:
    static RuntimePlatform platform();
    static bool isMobilePlatform();
    static bool isEditor();
    static bool isDebugBuild();

    // 0 or less: no cap.
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    // Opens a web address in the system's browser (the headless host records it instead).
    static void OpenURL(const std::string& url);
};

}  // namespace Platform

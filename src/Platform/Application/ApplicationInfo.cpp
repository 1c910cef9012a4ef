#include "Platform/Application/ApplicationInfo.h"

namespace Platform {

ApplicationInfo ApplicationInfo::ForThisBuild() {
    ApplicationInfo info;
#if defined(__ANDROID__)
    info.platform = RuntimePlatform::Android;
    info.isMobilePlatform = true;
#elif defined(__APPLE__) && defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE
    info.platform = RuntimePlatform::IPhonePlayer;
    info.isMobilePlatform = true;
#elif defined(__APPLE__)
    info.platform = RuntimePlatform::OSXPlayer;
#elif defined(_WIN32)
    info.platform = RuntimePlatform::WindowsPlayer;
#else
    info.platform = RuntimePlatform::LinuxPlayer;
#endif
#ifdef NDEBUG
    info.isDebugBuild = false;
#else
    info.isDebugBuild = true;
#endif
    return info;
}

}  // namespace Platform

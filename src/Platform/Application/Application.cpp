#include "Platform/Application/Application.h"

#include "Platform/Application/Screen.h"
#include "Platform/Core/HostBackend.h"
#include "Platform/Core/Runtime.h"
#include "Platform/Log/Log.h"

namespace Platform {

RuntimePlatform Application::platform() {
    return Runtime::Current().AppInfo().platform;
}
bool Application::isMobilePlatform() {
    return Runtime::Current().AppInfo().isMobilePlatform;
}
bool Application::isEditor() {
    return Runtime::Current().AppInfo().isEditor;
}
bool Application::isDebugBuild() {
    return Runtime::Current().AppInfo().isDebugBuild;
}

int Application::targetFrameRate() {
    return Runtime::Current().TargetFrameRate();
}
void Application::SetTargetFrameRate(int framesPerSecond) {
    Runtime::Current().SetTargetFrameRate(framesPerSecond);
}

void Application::OpenURL(const std::string& url) {
    HostBackend* backend = Runtime::Current().Backend();
    if (backend == nullptr || !backend->OpenUrl(url)) Log::Warning("Application: cannot open " + url);
}

int Screen::width() {
    return Runtime::Current().ScreenInfo().width;
}
int Screen::height() {
    return Runtime::Current().ScreenInfo().height;
}
Rect Screen::safeArea() {
    return Runtime::Current().ScreenInfo().safeArea;
}
ScreenOrientation Screen::orientation() {
    return Runtime::Current().ScreenInfo().orientation;
}

}  // namespace Platform
